#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// A solid line along one side of a box: its colour and width.
class BorderSide {
    Q_GADGET
    QML_VALUE_TYPE(borderSide)
    Q_PROPERTY(QColor color READ color CONSTANT)
    Q_PROPERTY(double width READ width CONSTANT)

public:
    BorderSide() = default;
    BorderSide(QColor color, double width) : m_color(color), m_width(width) {}

    QColor color() const { return m_color; }
    double width() const { return m_width; }

    friend bool operator==(const BorderSide &, const BorderSide &) = default;

private:
    QColor m_color;
    double m_width = 0;
};

} // namespace quorvalin
