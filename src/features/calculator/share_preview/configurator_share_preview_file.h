#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QRectF>
#include <QString>

class QQuickItem;

namespace quorvalin {

class LocalPdfFileService;
class ShareSheet;

// The share picture as a file: written to the application's temporary folder (it stays there
// after sharing) and handed to the share sheet.
namespace ConfiguratorSharePreviewFile {

// "quorvalin_configurator_preview_<epoch ms, rounded down>.jpg".
QString fileNameAt(qint64 epochMicroseconds);

// Writes the bytes under the current time's name, starts the share sheet (not awaited) and waits
// for the end of the frame. Gives the written path; throws what writing throws.
QCoro::Task<QString> shareJpegBytes(LocalPdfFileService &files, ShareSheet &sheet, QByteArray bytes, QRectF anchor,
                                    QQuickItem *context);

} // namespace ConfiguratorSharePreviewFile

} // namespace quorvalin
