#include "features/settings/widgets/offer_company_logo_picker_controller.h"

#include "common/image_crop/image_crop_editor_labels.h"
#include "common/image_crop/image_crop_export_config.h"
#include "common/image_crop/image_crop_file_steps.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/app_snack_bar_type.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "platform/errors/attempt.h"

#include <QPointer>
#include <QQuickItem>

namespace quorvalin {

namespace {

void showLogoUploadError(QQuickItem *context)
{
    AppSnackBar::instance().show(context, translate(QStringLiteral("offer_company_profile_logo_upload_error")), AppSnackBarType::Alert);
}

// True when the cropped logo was handed on: the owner then ends the busy state.
QCoro::Task<bool> cropChosenLogoSteps(QPointer<OfferCompanyLogoPickerController> self, QUrl file, QPointer<QQuickItem> context,
                                      bool isDark, std::stop_token stop)
{
    auto cropping = ImageCropFileSteps::readAndCrop(QPointer<QObject>(self.data()), context, file, ImageCropExportConfig::companyLogo(),
                                                    ImageCropEditorLabels::companyLogo(), isDark, stop);
    const ImageCropFileSteps::Outcome outcome = co_await cropping;
    if (outcome.kind == ImageCropFileSteps::Outcome::Kind::Unreadable) {
        showLogoUploadError(context);
        co_return false;
    }
    if (outcome.kind != ImageCropFileSteps::Outcome::Kind::Cropped)
        co_return false;
    Q_EMIT self->logoCropped(outcome.bytes);
    co_return true;
}

QCoro::Task<void> cropChosenLogo(QPointer<OfferCompanyLogoPickerController> self, QUrl file, QPointer<QQuickItem> context, bool isDark,
                                 std::stop_token stop)
{
    auto steps = attempt(cropChosenLogoSteps(self, file, context, isDark, stop));
    const Attempt<bool> done = co_await steps;
    const bool handedOn = !done.failure && *done.value;
    if (self && !handedOn)
        self->setBusy(false);
    // The side keeps its logo; the user learns it from the alert, not from the error dialog.
    if (done.failure && !stop.stop_requested() && ImageCropFileSteps::pickerStillShown(context))
        showLogoUploadError(context);
}

} // namespace

OfferCompanyLogoPickerController::OfferCompanyLogoPickerController(QObject *parent) : QObject(parent) {}

OfferCompanyLogoPickerController::~OfferCompanyLogoPickerController()
{
    m_stop.request_stop();
}

void OfferCompanyLogoPickerController::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

QStringList OfferCompanyLogoPickerController::imageNameFilters()
{
    return ImageCropFileSteps::imageNameFilters();
}

QString OfferCompanyLogoPickerController::previewSource(const QVariant &bytes)
{
    if (bytes.typeId() != QMetaType::QByteArray)
        return {};
    const QByteArray logo = bytes.toByteArray();
    if (logo.isEmpty())
        return {};
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(logo.toBase64());
}

void OfferCompanyLogoPickerController::cropChosenFile(const QUrl &file, QQuickItem *context, bool isDark)
{
    if (m_busy)
        return;
    setBusy(true);
    DetachedTask::start(cropChosenLogo(QPointer<OfferCompanyLogoPickerController>(this), file, QPointer<QQuickItem>(context), isDark,
                                       m_stop.get_token()));
}

} // namespace quorvalin
