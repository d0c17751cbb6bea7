#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// One stop of a skeleton block's fill: a place across the block (0 left edge, 1 right edge) and
// the colour there.
class SkeletonGradientStop {
    Q_GADGET
    QML_VALUE_TYPE(skeletonGradientStop)
    Q_PROPERTY(double position READ position CONSTANT)
    Q_PROPERTY(QColor color READ color CONSTANT)

public:
    SkeletonGradientStop() = default;
    SkeletonGradientStop(double position, QColor color) : m_position(position), m_color(color) {}

    double position() const { return m_position; }
    QColor color() const { return m_color; }

    friend bool operator==(const SkeletonGradientStop &, const SkeletonGradientStop &) = default;

private:
    double m_position = 0;
    QColor m_color;
};

} // namespace quorvalin
