/*
 * Draws a tank through Tank3DPainter with the print palette and hands the result over as PNG bytes
 * or as an image. Both coroutines take the same path: load the fonts on the calling thread, run
 * renderImage on a worker, wait for it, and turn an empty result into a StateError. renderImage
 * itself reports failure only by a null image, so whoever calls it directly has to check for one.
 * Calls share no state here; extents and options travel to the worker by value.
 */
#include "features/calculator/widgets/tank_isometric_png_renderer.h"

#include "core/app/bundled_fonts.h"
#include "features/calculator/widgets/tank_3d_painter.h"
#include "platform/errors/state_error.h"

#include <QBuffer>
#include <QFuture>
#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <cmath>

namespace quorvalin {

namespace {

// In image pixels and tested per side on the scaled size, while that is still a double.
constexpr double kIsometricLargestSide = 1'000'000;

QByteArray encodeIsometricPng(double heightModules, double lengthModules, double widthModules,
                              TankIsometricPngRenderer::Options options)
{
    const QImage image = TankIsometricPngRenderer::renderImage(heightModules, lengthModules, widthModules, options);
    QByteArray bytes;
    // Empty bytes are the failure signal that render waits for, so nothing throws on the worker.
    if (image.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A save that fails midway may already have written to the buffer; a fresh empty array keeps a
    // partial PNG from passing as a result.
    if (!image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

QFuture<QByteArray> encodeIsometricPngInBackground(double heightModules, double lengthModules, double widthModules,
                                                   TankIsometricPngRenderer::Options options)
{
    return QtConcurrent::run(encodeIsometricPng, heightModules, lengthModules, widthModules, options);
}

QFuture<QImage> renderIsometricImageInBackground(double heightModules, double lengthModules, double widthModules,
                                                TankIsometricPngRenderer::Options options)
{
    // Captured by value, because this function returns while the worker may not have started yet.
    return QtConcurrent::run([heightModules, lengthModules, widthModules, options] {
        return TankIsometricPngRenderer::renderImage(heightModules, lengthModules, widthModules, options);
    });
}

} // namespace

QImage TankIsometricPngRenderer::renderImage(double heightModules, double lengthModules, double widthModules,
                                             const Options &options)
{
    // The finite test comes on top of the sign test because NaN compares false with everything and
    // would pass "<= 0".
    if (options.renderWidth <= 0 || options.renderHeight <= 0 || !std::isfinite(options.pixelScale) ||
        options.pixelScale <= 0)
        return {};
    const double width = options.renderWidth * options.pixelScale;
    const double height = options.renderHeight * options.pixelScale;
    // Far beyond what an image can hold, and beyond it the rounding to pixels would overflow.
    if (width > kIsometricLargestSide || height > kIsometricLargestSide)
        return {};
    // Each side is rounded on its own: 1200 × 900 at a scale of 0.0005 is 0.6 × 0.45, so 1 × 0
    // pixels, which counts as empty and is refused below.
    const QSize pixels(qRound(width), qRound(height));
    if (pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_RGB32);
    if (image.isNull())
        return image; // too large to allocate
    // A new QImage holds uninitialised pixels, so the fill has to come before any drawing.
    image.fill(Qt::white);
    QPainter painter(&image);
    // The factors come from the rounded size, not from pixelScale, so that the canvas fills the
    // image exactly. A canvas of 1000 × 333 at 0.5 gives 500 × 167 pixels, hence factors of 0.5
    // across and 167/333 (about 0.5015) down.
    if (pixels != QSize(options.renderWidth, options.renderHeight))
        painter.scale(double(pixels.width()) / options.renderWidth, double(pixels.height()) / options.renderHeight);
    Tank3DPainter::Inputs inputs;
    inputs.widthModules = widthModules;
    inputs.lengthModules = lengthModules;
    inputs.heightModules = heightModules;
    inputs.isDark = false;
    inputs.printMode = true;
    inputs.marginPercent = options.marginPercent;
    inputs.labelFontSize = options.labelFontSize;
    // The painter is given the canvas size, not the pixel size; the scale set above does the
    // conversion.
    Tank3DPainter::paint(painter, QSizeF(options.renderWidth, options.renderHeight), inputs);
    painter.end();
    return image;
}

QCoro::Task<QByteArray> TankIsometricPngRenderer::render(double heightModules, double lengthModules,
                                                         double widthModules, Options options)
{
    // The letters' face must be known before the worker looks it up.
    BundledFonts::loadAll();
    auto encoding = encodeIsometricPngInBackground(heightModules, lengthModules, widthModules, options);
    const QByteArray bytes = co_await encoding;
    if (bytes.isEmpty())
        throw StateError(QStringLiteral("Failed to encode isometric PNG"));
    co_return bytes;
}

QCoro::Task<QImage> TankIsometricPngRenderer::renderImageInBackground(double heightModules, double lengthModules,
                                                                     double widthModules, Options options)
{
    // The letters' face must be known before the worker looks it up.
    BundledFonts::loadAll();
    auto drawing = renderIsometricImageInBackground(heightModules, lengthModules, widthModules, options);
    const QImage image = co_await drawing;
    if (image.isNull())
        throw StateError(QStringLiteral("Failed to draw isometric image"));
    co_return image;
}

} // namespace quorvalin
