/*
 * Times full paints of the calculator's tank drawing into an in-memory raster image, once for a
 * small tank and once for a large one. Both benchmarks go through one helper that fixes the image
 * size and print settings, so their results differ by the module counts alone.
 */
#include "core/app/bundled_fonts.h"
#include "features/calculator/widgets/tank_3d_painter.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace quorvalin;

namespace {

// One paint of the print drawing onto a 1200 x 900 image, as a document asks for it.
void paintTankBench(benchmark::State &state, double modules, double heightModules)
{
    // Done before the timed loop, so loading fonts is not counted as painting.
    BundledFonts::loadAll();
    Tank3DPainter::Inputs inputs;
    inputs.widthModules = modules;
    inputs.lengthModules = modules;
    inputs.heightModules = heightModules;
    inputs.printMode = true;
    inputs.marginPercent = 0.02;
    inputs.labelFontSize = 36;
    QImage image(1200, 900, QImage::Format_RGB32);
    for (auto _ : state) {
        // The image is reused, so each pass clears the last drawing; the fill is part of the
        // measured time.
        image.fill(Qt::white);
        QPainter painter(&image);
        Tank3DPainter::paint(painter, QSizeF(1200, 900), inputs);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_Tank3DPainterSmallTank(benchmark::State &state)
{
    paintTankBench(state, 2, 2);
}
BENCHMARK(BM_Tank3DPainterSmallTank)->Unit(benchmark::kMillisecond);

void BM_Tank3DPainterLargeTank(benchmark::State &state)
{
    paintTankBench(state, 20, 4);
}
BENCHMARK(BM_Tank3DPainterLargeTank)->Unit(benchmark::kMillisecond);

} // namespace
