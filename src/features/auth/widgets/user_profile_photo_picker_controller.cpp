#include "features/auth/widgets/user_profile_photo_picker_controller.h"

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

QCoro::Task<void> cropChosenPhotoSteps(QPointer<UserProfilePhotoPickerController> self, QUrl file, QPointer<QQuickItem> context,
                                       bool isDark, std::stop_token stop)
{
    auto cropping = ImageCropFileSteps::readAndCrop(QPointer<QObject>(self.data()), context, file, ImageCropExportConfig::userProfilePhoto(),
                                                    ImageCropEditorLabels::userProfilePhoto(), isDark, stop);
    const ImageCropFileSteps::Outcome outcome = co_await cropping;
    if (outcome.kind == ImageCropFileSteps::Outcome::Kind::Unreadable)
        AppSnackBar::instance().show(context, translate(QStringLiteral("profile_photo_upload_error")), AppSnackBarType::Alert);
    else if (outcome.kind == ImageCropFileSteps::Outcome::Kind::Cropped)
        Q_EMIT self->photoCropped(outcome.bytes);
}

QCoro::Task<void> cropChosenPhoto(QPointer<UserProfilePhotoPickerController> self, QUrl file, QPointer<QQuickItem> context,
                                  bool isDark, std::stop_token stop)
{
    auto steps = attempt(cropChosenPhotoSteps(self, file, context, isDark, stop));
    const Attempt<void> done = co_await steps;
    if (self)
        self->setBusy(false);
    if (done.failure)
        std::rethrow_exception(done.failure);
}

} // namespace

UserProfilePhotoPickerController::UserProfilePhotoPickerController(QObject *parent) : QObject(parent) {}

UserProfilePhotoPickerController::~UserProfilePhotoPickerController()
{
    m_stop.request_stop();
}

void UserProfilePhotoPickerController::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

QStringList UserProfilePhotoPickerController::imageNameFilters()
{
    return ImageCropFileSteps::imageNameFilters();
}

std::optional<QByteArray> UserProfilePhotoPickerController::readPhotoFile(const QUrl &file)
{
    return ImageCropFileSteps::readFile(file);
}

void UserProfilePhotoPickerController::cropChosenFile(const QUrl &file, QQuickItem *context, bool isDark)
{
    if (m_busy)
        return;
    setBusy(true);
    DetachedTask::start(cropChosenPhoto(QPointer<UserProfilePhotoPickerController>(this), file, QPointer<QQuickItem>(context), isDark,
                                        m_stop.get_token()));
}

} // namespace quorvalin
