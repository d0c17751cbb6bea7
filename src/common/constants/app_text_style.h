#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// A text style: family, size, weight, letter spacing and optionally a line-height factor and a
// colour. QML takes `font` as a whole (font: style.font) and `color` where the style has one.
class AppTextStyle {
    Q_GADGET
    QML_VALUE_TYPE(appTextStyle)
    Q_PROPERTY(QString family READ family CONSTANT)
    Q_PROPERTY(double size READ size CONSTANT)
    Q_PROPERTY(int weight READ weight CONSTANT)
    Q_PROPERTY(double letterSpacing READ letterSpacing CONSTANT)
    // 0: the font's own line height.
    Q_PROPERTY(double heightFactor READ heightFactor CONSTANT)
    Q_PROPERTY(bool hasColor READ hasColor CONSTANT)
    Q_PROPERTY(QColor color READ color CONSTANT)
    Q_PROPERTY(QFont font READ font CONSTANT)

public:
    AppTextStyle() = default;
    AppTextStyle(QString family, double size, int weight, double letterSpacing)
        : m_family(std::move(family)), m_size(size), m_weight(weight), m_letterSpacing(letterSpacing)
    {
    }

    QString family() const { return m_family; }
    double size() const { return m_size; }
    // CSS weight: 300 light, 400 regular, 500 medium, 600 semi-bold, 700 bold.
    int weight() const { return m_weight; }
    double letterSpacing() const { return m_letterSpacing; }
    double heightFactor() const { return m_heightFactor; }
    bool hasColor() const { return m_color.isValid(); }
    // Invalid when the style leaves the colour to its user.
    QColor color() const { return m_color; }
    QFont font() const;

    AppTextStyle withColor(const QColor &color) const;
    AppTextStyle withHeightFactor(double factor) const;
    AppTextStyle withWeight(int weight) const;

    friend bool operator==(const AppTextStyle &, const AppTextStyle &) = default;

private:
    QString m_family;
    double m_size = 14;
    int m_weight = 400;
    double m_letterSpacing = 0;
    double m_heightFactor = 0;
    QColor m_color;
};

} // namespace quorvalin
