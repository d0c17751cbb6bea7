#include "features/settings/widgets/offer_company_logo_picker_controller.h"

#include "common/image_crop/image_crop_editor_labels.h"
#include "common/image_crop/image_crop_editor_page.h"
#include "common/image_crop/image_crop_export_config.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/app_snack_bar_type.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "core/utils/ui_yield.h"
#include "features/auth/widgets/user_profile_photo_picker_controller.h"
#include "platform/errors/attempt.h"

#include <QFuture>
#include <QPointer>
#include <QQuickItem>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <optional>

namespace quorvalin {

namespace {

// The picker is still shown while it exists in a window: the crop editor hides the page under it
// until it has gone, so visibility says nothing here.
bool logoPickerStillShown(const QPointer<QQuickItem> &context)
{
    return context && context->window();
}

QFuture<std::optional<QByteArray>> readLogoFileOnWorker(const QUrl &file)
{
    // The same reading rules as a profile photo: local files within the size limit.
    return QtConcurrent::run([file] { return UserProfilePhotoPickerController::readPhotoFile(file); });
}

void showLogoUploadError(QQuickItem *context)
{
    AppSnackBar::instance().show(context, translate(QStringLiteral("offer_company_profile_logo_upload_error")), AppSnackBarType::Alert);
}

// True when the cropped logo was handed on: the owner then ends the busy state.
QCoro::Task<bool> cropChosenLogoSteps(QPointer<OfferCompanyLogoPickerController> self, QUrl file, QPointer<QQuickItem> context,
                                      bool isDark, std::stop_token stop)
{
    auto yielding = yieldToUi(stop);
    const bool yielded = co_await yielding;
    if (!yielded)
        co_return false;
    auto reading = readLogoFileOnWorker(file);
    const std::optional<QByteArray> bytes = co_await reading;
    if (!self || stop.stop_requested() || !logoPickerStillShown(context))
        co_return false;
    if (!bytes) {
        showLogoUploadError(context);
        co_return false;
    }
    auto cropping = ImageCropEditorPage::open(context, ImageCropExportConfig::companyLogo(), *bytes, isDark,
                                              ImageCropEditorLabels::companyLogo());
    const std::optional<QByteArray> cropped = co_await cropping;
    if (!cropped || !self || stop.stop_requested() || !logoPickerStillShown(context))
        co_return false;
    Q_EMIT self->logoCropped(*cropped);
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
    if (done.failure && !stop.stop_requested() && logoPickerStillShown(context))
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
    return UserProfilePhotoPickerController::imageNameFilters();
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
