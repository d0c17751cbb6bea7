#include "features/calculator/share_preview/share_preview_png_processor.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPen>

#include <benchmark/benchmark.h>

using namespace quorvalin;

namespace {

// A rendered card stack 1080 x 3000 (taller than fits: it is scaled to the canvas height), with
// card-like blocks and text-like lines (the bench has no font database) so that decoding and
// encoding see real structure.
QByteArray shareBenchStackPng()
{
    QImage image(1080, 3000, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xF2, 0xF3, 0xF7));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int card = 0; card < 6; ++card) {
        painter.setBrush(Qt::white);
        painter.setPen(QColor(0xE0, 0xE2, 0xE8));
        painter.drawRoundedRect(QRectF(24, 360 + card * 420, 1032, 390), 36, 36);
        painter.setPen(QPen(QColor(0x20, 0x24, 0x30), 3));
        for (int line = 0; line < 6; ++line) {
            for (int word = 0; word < 9; ++word)
                painter.drawLine(QPointF(72 + word * 104, 440 + card * 420 + line * 52),
                                 QPointF(72 + word * 104 + 40 + (word * 37 + line * 11) % 50, 440 + card * 420 + line * 52));
        }
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(90);
    writer.write(image);
    return bytes;
}

// The worker's whole step: decode, scale to 3513 high, frame on 1976 x 3513, JPEG 92.
void BM_SharePreviewFrameAndJpeg(benchmark::State &state)
{
    ShareImageProcessParams params;
    params.pngBytes = shareBenchStackPng();
    params.backgroundArgb = 0xFFF2F3F7u;
    for (auto _ : state)
        benchmark::DoNotOptimize(SharePreviewPngProcessor::processSharePreviewPng(params));
}
BENCHMARK(BM_SharePreviewFrameAndJpeg)->Unit(benchmark::kMillisecond);

} // namespace
