/*
 * Carries the description of one box shadow as a value that C++ and QML can both read; it paints
 * nothing itself.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// One shadow cast by a box: colour, blur and spread radii, offset.
class BoxShadow {
    // Q_GADGET gives the class a meta-object without QObject identity or signals, so it stays
    // copyable.
    Q_GADGET
    QML_VALUE_TYPE(boxShadow)
    Q_PROPERTY(QColor color READ color CONSTANT)
    Q_PROPERTY(double blurRadius READ blurRadius CONSTANT)
    Q_PROPERTY(double spreadRadius READ spreadRadius CONSTANT)
    Q_PROPERTY(double offsetX READ offsetX CONSTANT)
    Q_PROPERTY(double offsetY READ offsetY CONSTANT)

public:
    // The default has an invalid colour and zero lengths.
    BoxShadow() = default;
    // Without offsets the shadow lies centred under its box; lengths are stored unchecked.
    BoxShadow(QColor color, double blurRadius, double spreadRadius, double offsetX = 0, double offsetY = 0)
        : m_color(color), m_blurRadius(blurRadius), m_spreadRadius(spreadRadius), m_offsetX(offsetX), m_offsetY(offsetY)
    {
    }

    QColor color() const { return m_color; }
    double blurRadius() const { return m_blurRadius; }
    double spreadRadius() const { return m_spreadRadius; }
    double offsetX() const { return m_offsetX; }
    double offsetY() const { return m_offsetY; }

    // Compares all five members, the lengths without a tolerance.
    friend bool operator==(const BoxShadow &, const BoxShadow &) = default;

private:
    QColor m_color;
    double m_blurRadius = 0;
    double m_spreadRadius = 0;
    double m_offsetX = 0;
    double m_offsetY = 0;
};

} // namespace quorvalin
