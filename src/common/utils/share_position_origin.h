#pragma once

#include <QRectF>

class QQuickItem;

namespace quorvalin {

// The anchor for the system share sheet: the item's rectangle in screen coordinates when it is
// laid out and not empty, else the whole screen from (0, 0).
QRectF sharePositionOriginOf(const QQuickItem *item);

} // namespace quorvalin
