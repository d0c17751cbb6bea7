#pragma once

#include <QList>
#include <QObject>
#include <QRectF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Where the tiles of a statistics grid go: two to a row, each half of the width with 8 px between
// them, a last tile without partner on the leading half; the tiles of a row take the taller
// tile's height and rows are 8 px apart. Stateless; QML calls the same functions on the singleton.
class MosaroStatTileGridLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double kGap = 8;

    // One rectangle per tile, in order, from the tiles' own heights.
    static QList<QRectF> place(double width, const QList<double> &heights);
    // The grid's height: the bottom of its last row, 0 without tiles.
    static double totalHeight(double width, const QList<double> &heights);

    // The same for QML: a list of rects, and the height.
    Q_INVOKABLE static QVariantList placeTiles(double width, const QVariantList &heights);
    Q_INVOKABLE static double gridHeight(double width, const QVariantList &heights);
};

} // namespace quorvalin
