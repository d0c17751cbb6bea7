#pragma once

#include "features/calculator/widgets/tank_3d_painter_scene.h"

#include <QSizeF>

class QPainter;

namespace quorvalin {

// The isometric drawing of a modular tank: the two walls the viewer sees with their pressed
// panels, the roof laid in double-module strips and the "a", "b" and "h" dimension lines.
// A pure function of plain inputs that paints into the rectangle from the canvas origin to the
// given size, without a background: safe on a worker thread into a QImage. Widths, hole sizes and
// letters are in canvas units and never grow with the scale.
namespace Tank3DPainter {

// The bundled face the letters are set in; it resolves off the UI thread as well.
inline constexpr const char *kLabelFontFamily = "Inter";

struct Inputs {
    double widthModules = 0.0;  // along B: full modules plus 0.5 for a half one
    double lengthModules = 0.0; // along A
    double heightModules = 0.0; // along H
    bool isDark = false;
    bool printMode = false;     // wins over isDark
    double marginPercent = 0.05; // fraction of the canvas left free in total
    double labelFontSize = 12.0; // canvas units
};

// The shapes of one paint; empty when an extent is not above 0 or not finite, or the canvas is.
Tank3DPainterScene scene(const Inputs &inputs, QSizeF canvas);

void paint(QPainter &painter, QSizeF canvas, const Inputs &inputs);
void paintScene(QPainter &painter, const Tank3DPainterScene &scene);

} // namespace Tank3DPainter

} // namespace quorvalin
