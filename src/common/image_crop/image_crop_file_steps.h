#pragma once

#include "common/image_crop/image_crop_editor_labels.h"
#include "common/image_crop/image_crop_export_config.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <stop_token>

namespace quorvalin {

// What a picture picker does with the file its dialog gave: read it off the UI thread, then crop
// it in ImageCropEditorPage over the picker. Shared by the profile photo and the company logo
// pickers, which differ only in what they tell the user and when they stop being busy.
namespace ImageCropFileSteps {

// Files larger than this are not read: no picture needs it.
inline constexpr qint64 kMaxFileBytes = 64LL * 1024 * 1024;

// For the file dialog: one filter of every image format this build can decode.
QStringList imageNameFilters();

// The file's bytes; nothing when it is not a local file, cannot be read or is larger than
// kMaxFileBytes. Blocks: run it off the UI thread.
std::optional<QByteArray> readFile(const QUrl &file);

// The picker is still shown while it exists in a window: the crop editor hides the page under it
// until it has gone, so visibility says nothing here.
bool pickerStillShown(const QPointer<QQuickItem> &picker);

struct Outcome {
    enum class Kind {
        Cropped,
        // The file could not be read: the caller says so.
        Unreadable,
        // The editor was left, or the owner, the picker or the steps went meanwhile.
        Dropped,
    };
    Kind kind = Kind::Dropped;
    QByteArray bytes;
};

// After one frame, reads the file and opens the editor with that export and those labels while
// the owner and the picker are still there. Editor failures reach the caller.
QCoro::Task<Outcome> readAndCrop(QPointer<QObject> owner, QPointer<QQuickItem> picker, QUrl file, ImageCropExportConfig config,
                                 ImageCropEditorLabels labels, bool isDark, std::stop_token stop);

} // namespace ImageCropFileSteps

} // namespace quorvalin
