/*
 * Decodes a PNG, fits it onto a canvas of the profile's size and encodes the canvas as JPEG, all
 * in one synchronous call on plain data. processOnWorker runs that call through QtConcurrent,
 * carries a StateError back as text and throws it again on the awaiting side. packColor and
 * toImageColor mirror each other, so a colour can travel to the worker as an integer.
 */
#include "features/calculator/share_preview/share_preview_png_processor.h"

#include "platform/errors/state_error.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QCoroFuture>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace quorvalin::SharePreviewPngProcessor {

namespace {

// Halves away from zero, as the framing rule asks (std::lround does exactly that).
int roundedDimension(double value)
{
    return static_cast<int>(std::lround(value));
}

QImage decodeSharePng(const QByteArray &bytes, const ConfiguratorShareExportProfile &profile)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The stack is at most a few screens tall: refuse absurd declared sizes before allocating.
    const QSize declared = reader.size();
    // Starting from qint64 keeps the products out of int range trouble. A content width of 1080
    // and a canvas height of 3513 allow 60,704,640 pixels.
    const qint64 limit = qint64(profile.contentWidth) * profile.canvasHeight * 16;
    if (!declared.isValid() || declared.isEmpty() || qint64(declared.width()) * declared.height() > limit)
        throw StateError(QStringLiteral("Share preview PNG decoding failed."));
    // A readable header does not prove the data behind it, so decoding can still fail after the
    // size test.
    QImage image = reader.read();
    if (image.isNull())
        throw StateError(QStringLiteral("Share preview PNG decoding failed."));
    return image;
}

} // namespace

ExportFrame frameForExport(QSize content, const ConfiguratorShareExportProfile &profile)
{
    ExportFrame frame;
    // Content without area would divide by zero below; it gets the default frame, whose target
    // size is invalid.
    if (content.width() <= 0 || content.height() <= 0)
        return frame;
    const double width = content.width();
    const double height = content.height();
    int targetWidth = profile.contentWidth;
    // With a content width of 1080 and a canvas of 1200 by 3513, content of 1080 by 7026 would be
    // too tall, so the height becomes 3513, the width 540 and x 330.
    int targetHeight = roundedDimension(profile.contentWidth / width * height);
    if (targetHeight > profile.canvasHeight) {
        targetHeight = profile.canvasHeight;
        targetWidth = roundedDimension(profile.canvasHeight / height * width);
    }
    frame.targetSize = QSize(targetWidth, targetHeight);
    frame.x = (profile.canvasWidth - targetWidth) / 2;
    frame.y = 0;
    return frame;
}

quint32 packColor(const QColor &color)
{
    // The casts come before the shifts because an alpha of 128 or more, shifted by 24, does not
    // fit a signed int.
    return quint32(color.alpha()) << 24 | quint32(color.red()) << 16 | quint32(color.green()) << 8 | quint32(color.blue());
}

// QColor takes alpha last: 0xFF336699 gives red 0x33, green 0x66, blue 0x99 and alpha 0xFF.
QColor toImageColor(quint32 argb)
{
    return QColor(int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF), int((argb >> 24) & 0xFF));
}

QByteArray processSharePreviewPng(const ShareImageProcessParams &params)
{
    const ConfiguratorShareExportProfile &profile = params.profile;
    const QImage decoded = decodeSharePng(params.pngBytes, profile);
    const ExportFrame frame = frameForExport(decoded.size(), profile);

    // JPEG has no transparency, so the canvas is opaque and its fill shows around the picture and
    // through its transparent parts.
    QImage canvas(profile.canvasWidth, profile.canvasHeight, QImage::Format_RGB32);
    canvas.fill(toImageColor(params.backgroundArgb));
    {
        // frameForExport has already kept the aspect ratio, so the scaler may ignore it.
        const QImage resized = decoded.size() == frame.targetSize
                                   ? decoded
                                   : decoded.scaled(frame.targetSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The painter must be finished before the canvas is encoded; the end of this block
        // destroys it.
        QPainter painter(&canvas);
        painter.drawImage(QPoint(frame.x, frame.y), resized);
    }

    QByteArray jpeg;
    QBuffer output(&jpeg);
    output.open(QIODevice::WriteOnly);
    QImageWriter writer(&output, "jpeg");
    writer.setQuality(profile.jpegQuality);
    if (!writer.write(canvas))
        throw StateError(QStringLiteral("Share preview JPEG encoding failed."));
    return jpeg;
}

namespace {

// What the worker hands back: QtConcurrent would wrap a thrown StateError in an exception of its
// own, so the message travels as a value.
struct SharePngWorkerOutcome {
    QByteArray bytes;
    // Empty means success; processOnWorker decides by this field alone.
    QString failure;
};

QFuture<SharePngWorkerOutcome> startSharePngWorker(ShareImageProcessParams params)
{
    return QtConcurrent::run([params = std::move(params)]() -> SharePngWorkerOutcome {
        try {
            return {processSharePreviewPng(params), {}};
        } catch (const StateError &error) {
            return {{}, error.message()};
        }
    });
}

} // namespace

QCoro::Task<QByteArray> processOnWorker(ShareImageProcessParams params)
{
    QFuture<SharePngWorkerOutcome> working = startSharePngWorker(std::move(params));
    const SharePngWorkerOutcome outcome = co_await working;
    if (!outcome.failure.isEmpty())
        throw StateError(outcome.failure);
    co_return outcome.bytes;
}

} // namespace quorvalin::SharePreviewPngProcessor
