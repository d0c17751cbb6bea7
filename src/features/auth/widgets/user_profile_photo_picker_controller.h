#pragma once

#include "common/image_crop/image_crop_file_steps.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <stop_token>

class QQuickItem;

namespace quorvalin {

// The steps of UserProfilePhotoPicker after a file is chosen: read it off the UI thread, crop it
// in ImageCropEditorPage and hand the JPEG on (photoCropped) while the picker is still shown.
// busy lasts from the chosen file to the end of cropping; failures go on to the error handler.
class UserProfilePhotoPickerController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Writable for previews of the busy picker.
    Q_PROPERTY(bool busy READ busy WRITE setBusy NOTIFY busyChanged)
    // For the file dialog: one filter of every image format this build can decode.
    Q_PROPERTY(QStringList imageNameFilters READ imageNameFilters CONSTANT)

public:
    // Files larger than this are not read: no photo needs it.
    static constexpr qint64 kMaxFileBytes = ImageCropFileSteps::kMaxFileBytes;

    explicit UserProfilePhotoPickerController(QObject *parent = nullptr);
    ~UserProfilePhotoPickerController() override;

    bool busy() const { return m_busy; }
    void setBusy(bool busy);
    static QStringList imageNameFilters();

    // The file's bytes; nothing when it is not a local file, cannot be read or is larger than
    // kMaxFileBytes. Blocks: run it off the UI thread.
    static std::optional<QByteArray> readPhotoFile(const QUrl &file);

    // Starts the steps for the chosen file over context (the picker). Does nothing while busy.
    Q_INVOKABLE void cropChosenFile(const QUrl &file, QQuickItem *context, bool isDark);

Q_SIGNALS:
    void busyChanged();
    void photoCropped(const QByteArray &bytes);

private:
    bool m_busy = false;
    std::stop_source m_stop;
};

} // namespace quorvalin
