#pragma once

#include "common/constants/border_side.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quorvalin {

// How a box is painted: a fill, one corner radius for all four corners and an optional border on
// all four sides. Without a border there is none at all, not a transparent one.
class BoxDecoration {
    Q_GADGET
    QML_VALUE_TYPE(boxDecoration)
    Q_PROPERTY(QColor color READ color CONSTANT)
    Q_PROPERTY(double radius READ radius CONSTANT)
    Q_PROPERTY(bool hasBorder READ hasBorder CONSTANT)
    // 0 and transparent without a border, so QML can hand them to a Rectangle's border as is.
    Q_PROPERTY(double borderWidth READ borderWidth CONSTANT)
    Q_PROPERTY(QColor borderColor READ borderColor CONSTANT)

public:
    BoxDecoration() = default;
    BoxDecoration(QColor color, double radius, std::optional<BorderSide> border)
        : m_color(color), m_radius(radius), m_border(border)
    {
    }

    QColor color() const { return m_color; }
    double radius() const { return m_radius; }
    std::optional<BorderSide> border() const { return m_border; }
    bool hasBorder() const { return m_border.has_value(); }
    double borderWidth() const { return m_border ? m_border->width() : 0.0; }
    QColor borderColor() const { return m_border ? m_border->color() : QColor(Qt::transparent); }

    friend bool operator==(const BoxDecoration &, const BoxDecoration &) = default;

private:
    QColor m_color;
    double m_radius = 0;
    std::optional<BorderSide> m_border;
};

} // namespace quorvalin
