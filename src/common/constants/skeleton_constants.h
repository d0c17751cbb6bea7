#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Colours and corners of skeleton placeholder blocks. Stateless; QML calls the same functions on
// the singleton.
class SkeletonConstants : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The placeholder's own colour, outside the sweeping band.
    Q_INVOKABLE static QColor baseFill(bool isDark);
    Q_INVOKABLE static QColor highlightFill(bool isDark);
    // The corner radius of a block of the given height: 8 from 32 up, else 6.
    Q_INVOKABLE static double tallBlockBorderRadius(double blockHeight);
};

} // namespace quorvalin
