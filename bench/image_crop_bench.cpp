#include "common/image_crop/image_crop_editor_service.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace quorvalin;

namespace {

// A 4000 x 3000 photo-sized JPEG with some structure to decode.
QByteArray cropBenchPhoto()
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int band = 0; band < 30; ++band)
        painter.fillRect(0, band * 100, 4000, 100, QColor::fromHsv(band * 12, 160, 220));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.write(image);
    return bytes;
}

// The work the editor runs on a worker while it shows its spinner.
void BM_ImageCropDecodeForDisplay(benchmark::State &state)
{
    const QByteArray photo = cropBenchPhoto();
    for (auto _ : state)
        benchmark::DoNotOptimize(ImageCropEditorService::instance().decodeForDisplay(photo));
}
BENCHMARK(BM_ImageCropDecodeForDisplay)->Unit(benchmark::kMillisecond);

// The export behind "Use Logo": decode, crop, resize to 480 x 216, JPEG.
void BM_ImageCropExportLogo(benchmark::State &state)
{
    const QByteArray photo = cropBenchPhoto();
    const QTransform transform(952.0 / 4000, 0, 0, 952.0 / 4000, 24, 350 - 1500 * 952.0 / 4000);
    for (auto _ : state)
        benchmark::DoNotOptimize(ImageCropEditorService::instance().cropFromViewport(
            transform, ImageCropExportConfig::companyLogo(), 3000, 4000, photo, 1, QRectF(24, 135.8, 952, 428.4)));
}
BENCHMARK(BM_ImageCropExportLogo)->Unit(benchmark::kMillisecond);

} // namespace
