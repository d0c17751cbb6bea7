#include "features/auth/widgets/user_profile_photo_picker_controller.h"

#include "common/image_crop/image_crop_editor_labels.h"
#include "common/image_crop/image_crop_editor_page.h"
#include "common/image_crop/image_crop_export_config.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/app_snack_bar_type.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "core/utils/ui_yield.h"
#include "platform/errors/attempt.h"

#include <QFile>
#include <QFuture>
#include <QImageReader>
#include <QPointer>
#include <QQuickItem>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <algorithm>

namespace quorvalin {

namespace {

// The picker is still shown while it exists in a window; the page under the crop editor is
// hidden by its navigator until the editor has gone, so visibility says nothing here.
bool photoPickerStillShown(const QPointer<QQuickItem> &context)
{
    return context && context->window();
}

QFuture<std::optional<QByteArray>> readPhotoFileOnWorker(const QUrl &file)
{
    return QtConcurrent::run([file] { return UserProfilePhotoPickerController::readPhotoFile(file); });
}

QCoro::Task<void> cropChosenPhotoSteps(QPointer<UserProfilePhotoPickerController> self, QUrl file, QPointer<QQuickItem> context,
                                       bool isDark, std::stop_token stop)
{
    auto yielding = yieldToUi(stop);
    const bool yielded = co_await yielding;
    if (!yielded)
        co_return;
    auto reading = readPhotoFileOnWorker(file);
    const std::optional<QByteArray> bytes = co_await reading;
    if (!self || stop.stop_requested() || !photoPickerStillShown(context))
        co_return;
    if (!bytes) {
        AppSnackBar::instance().show(context, translate(QStringLiteral("profile_photo_upload_error")), AppSnackBarType::Alert);
        co_return;
    }
    auto cropping = ImageCropEditorPage::open(context, ImageCropExportConfig::userProfilePhoto(), *bytes, isDark,
                                              ImageCropEditorLabels::userProfilePhoto());
    const std::optional<QByteArray> cropped = co_await cropping;
    if (!cropped || !self || stop.stop_requested() || !photoPickerStillShown(context))
        co_return;
    Q_EMIT self->photoCropped(*cropped);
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
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats()) {
        const QString pattern = QStringLiteral("*.") + QString::fromLatin1(format).toLower();
        if (!patterns.contains(pattern))
            patterns.append(pattern);
    }
    std::sort(patterns.begin(), patterns.end());
    return {patterns.join(QLatin1Char(' '))};
}

std::optional<QByteArray> UserProfilePhotoPickerController::readPhotoFile(const QUrl &file)
{
    if (!file.isLocalFile())
        return std::nullopt;
    QFile input(file.toLocalFile());
    if (!input.open(QIODevice::ReadOnly) || input.size() > kMaxFileBytes)
        return std::nullopt;
    QByteArray bytes = input.read(kMaxFileBytes + 1);
    if (bytes.isEmpty() || bytes.size() > kMaxFileBytes)
        return std::nullopt;
    return bytes;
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
