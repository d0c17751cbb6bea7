#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The exchange-rate badge's look. Stateless; QML calls the same functions on the singleton
// (ExchangeRateBadgeConstants.accentColor(isDark)).
class ExchangeRateBadgeConstants : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double kFontSize = 10;
    static constexpr double kHorizontalPadding = 7;
    static constexpr double kVerticalPadding = 2;
    static constexpr double kRadius = 6;
    static constexpr double kBorderWidth = 0.8;
    static constexpr double kDarkFillOpacity = 0.15;
    static constexpr double kLightFillOpacity = 0.10;

    // The dark theme's primary text colour on a dark theme, #0F172A on a light one.
    Q_INVOKABLE static QColor accentColor(bool isDark);
    // The accent at 15 % opacity (dark) or 10 % (light).
    Q_INVOKABLE static QColor fillColor(bool isDark);
};

} // namespace quorvalin
