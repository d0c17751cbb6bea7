#pragma once

#include "common/utils/pdf/pdf_block.h"
#include "features/calculator/widgets/tank_isometric_png_renderer.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

class QPaintDevice;

namespace quorvalin {

// The page both order PDFs are drawn on: one A4 page in portrait at 72 units per inch, so that a
// point is one unit, with the margins of the order documents.
namespace OrderPdfPage {

inline constexpr double kWidth = 595.28;
inline constexpr double kHeight = 841.89;
inline constexpr double kMarginX = 24;
inline constexpr double kMarginY = 18;
inline constexpr double kContentWidth = kWidth - 2 * kMarginX;
inline constexpr double kContentHeight = kHeight - 2 * kMarginY;

// The PDF of one page: layOut gets the device the texts are measured for and gives the content,
// which is painted inside the margins. Content taller than the page is drawn smaller as a whole,
// so that nothing is cut and nothing flows onto a second page.
QByteArray write(const std::function<PdfBlock(QPaintDevice *device)> &layOut);

// The isometric drawing at the size the page prints it at (about 220 dots per inch in its panel),
// with the renderer's own margin and labels in proportion: a larger drawing only costs time to
// draw, encode, decode and compress again.
TankIsometricPngRenderer::Options drawingOptions();

// A logo to draw, or nothing for missing, undecodable or overly large bytes.
std::optional<QImage> decodeLogo(const std::optional<QByteArray> &bytes);
// The isometric drawing; fails with StateError when the bytes are not an image.
QImage decodeDrawing(const QByteArray &png);

} // namespace OrderPdfPage

} // namespace quorvalin
