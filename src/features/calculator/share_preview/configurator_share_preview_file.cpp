/*
 * Names a JPEG after the current clock reading, waits for the file service to write it, then hands
 * the resulting path to the share sheet; a failed write throws before the sheet starts.
 */
#include "features/calculator/share_preview/configurator_share_preview_file.h"

#include "common/services/local_pdf_file_service.h"
#include "core/utils/ui_yield.h"
#include "platform/clock/clock.h"
#include "platform/share/share_sheet.h"

#include <QPointer>
#include <QQuickItem>

namespace quorvalin::ConfiguratorSharePreviewFile {

QString fileNameAt(qint64 epochMicroseconds)
{
    // Rounded down, before 1970 as well.
    qint64 milliseconds = epochMicroseconds / 1000;
    // Division truncates towards zero: -1500 gives -1, and the negative remainder takes it to -2.
    if (epochMicroseconds % 1000 < 0)
        --milliseconds;
    return QStringLiteral("quorvalin_configurator_preview_") + QString::number(milliseconds) + QStringLiteral(".jpg");
}

QCoro::Task<QString> shareJpegBytes(LocalPdfFileService &files, ShareSheet &sheet, QByteArray bytes, QRectF anchor,
                                    QQuickItem *context)
{
    // The item may be destroyed while the write is awaited; the QPointer then reads null.
    QPointer<QQuickItem> asking(context);
    const QString name = fileNameAt(Clock::instance().nowMicrosecondsSinceEpoch());
    auto writing = files.writeGeneratedFile(name, bytes);
    const QString path = co_await writing;
    sheet.shareFile(ShareSheetRequest{path, QStringLiteral("image/jpeg"), anchor, asking});
    auto frame = yieldToUi();
    co_await frame;
    co_return path;
}

} // namespace quorvalin::ConfiguratorSharePreviewFile
