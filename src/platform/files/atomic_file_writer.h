#pragma once

#include <QByteArray>
#include <QString>

namespace quorvalin {

// Replaces a file's content so that a crash leaves either the old or the new content: the
// bytes go to a new temporary file in the same folder, are flushed to disk, and the temporary
// file is renamed over the target. The new file is readable by its owner only.
namespace AtomicFileWriter {

// Returns an empty text on success, else what went wrong. Creates missing folders.
QString write(const QString &path, const QByteArray &content);

} // namespace AtomicFileWriter

} // namespace quorvalin
