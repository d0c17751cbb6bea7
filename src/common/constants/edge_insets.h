/*
 * Holds four side lengths as a constexpr value, so C++ constants can be built at compile time and
 * QML reads the same type.
 */
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Paddings or insets on the four sides of a box.
class EdgeInsets {
    Q_GADGET
    QML_VALUE_TYPE(edgeInsets)
    Q_PROPERTY(double left READ left CONSTANT)
    Q_PROPERTY(double top READ top CONSTANT)
    Q_PROPERTY(double right READ right CONSTANT)
    Q_PROPERTY(double bottom READ bottom CONSTANT)

public:
    constexpr EdgeInsets() = default;
    // The order is left, top, right, bottom, unlike CSS, which starts at the top; nothing is
    // checked, so negative values pass through.
    constexpr EdgeInsets(double left, double top, double right, double bottom)
        : m_left(left), m_top(top), m_right(right), m_bottom(bottom)
    {
    }
    static constexpr EdgeInsets all(double value) { return EdgeInsets(value, value, value, value); }

    constexpr double left() const { return m_left; }
    constexpr double top() const { return m_top; }
    constexpr double right() const { return m_right; }
    constexpr double bottom() const { return m_bottom; }

    // Compares the doubles exactly, without a tolerance.
    friend bool operator==(const EdgeInsets &, const EdgeInsets &) = default;

private:
    double m_left = 0;
    double m_top = 0;
    double m_right = 0;
    double m_bottom = 0;
};

} // namespace quorvalin
