#pragma once

#include <QColor>

namespace quorvalin {

// Colour arithmetic shared by the colour constants. Stateless.
namespace ColorOpacity {

// The colour with its alpha replaced (not multiplied) by the opacity 0..1.
QColor withOpacity(const QColor &color, double opacity);
// The foreground painted over the background (source-over); opaque over an opaque background.
QColor alphaBlend(const QColor &foreground, const QColor &background);

} // namespace ColorOpacity

} // namespace quorvalin
