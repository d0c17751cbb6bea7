#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace quorvalin {

// Placing a picture in a slot of the page.
namespace PdfImageFit {

// The largest rectangle of the image's proportions inside the slot, centred; empty for an
// empty image.
QRectF contain(const QSizeF &imageSize, const QRectF &slot);
void paintContained(QPainter &painter, const QImage &image, const QRectF &slot);
// Stretched over the whole rectangle, clipped to its rounded corners.
void paintFilled(QPainter &painter, const QImage &image, const QRectF &rect, double radius);

} // namespace PdfImageFit

} // namespace quorvalin
