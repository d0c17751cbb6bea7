#pragma once

#include <QBrush>
#include <QPainterPath>
#include <QPen>

namespace quorvalin {

// One element of the isometric drawing in canvas units: a path filled with a colour or a
// gradient, stroked, or both. The painter backend draws shapes in order and knows nothing else.
struct Tank3DPainterShape {
    QPainterPath path;
    QBrush fill = Qt::NoBrush;
    QPen stroke = Qt::NoPen;
};

} // namespace quorvalin
