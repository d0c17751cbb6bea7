#pragma once

#include <QByteArray>
#include <QImage>

#include <QCoroTask>

namespace quorvalin {

// The isometric tank drawing for documents: the print palette on a white image, as PNG bytes.
namespace TankIsometricPngRenderer {

struct Options {
    double marginPercent = 0.02;
    // The canvas the drawing is laid out on; lines, letters and margins are measured in its units.
    int renderWidth = 1200;
    int renderHeight = 900;
    double labelFontSize = 36;
    // Image pixels per canvas unit: below 1 the same drawing comes out smaller, every line and
    // letter in proportion (the image is the canvas's size times this, rounded).
    double pixelScale = 1;
};

// Extents in modules (full modules plus 0.5 for a half one). Draws and encodes on a worker;
// fails with a StateError "Failed to encode isometric PNG" when no image comes out (a size that
// is not above 0, say). Bad extents give a white image.
QCoro::Task<QByteArray> render(double heightModules, double lengthModules, double widthModules, Options options = {});

// The drawing itself, on the calling thread: what render encodes.
QImage renderImage(double heightModules, double lengthModules, double widthModules, const Options &options);
// The same drawing, drawn on a worker and handed over as it is, for a document that places it
// itself (no PNG to encode and decode again); fails with a StateError "Failed to draw isometric
// image" when no image comes out.
QCoro::Task<QImage> renderImageInBackground(double heightModules, double lengthModules, double widthModules,
                                            Options options = {});

} // namespace TankIsometricPngRenderer

} // namespace quorvalin
