#pragma once

#include "common/theme/quorvalin_kit_theme_data.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Builds the kit theme of an appearance from the colour tokens and the interface typeface. QML
// reads `light` and `dark`, which notify when the typeface changes (a call of resolve() in a
// binding would not follow it): isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light.
class QuorvalinKitTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(quorvalin::QuorvalinKitThemeData light READ lightForPlatform NOTIFY themeChanged)
    Q_PROPERTY(quorvalin::QuorvalinKitThemeData dark READ darkForPlatform NOTIFY themeChanged)
    Q_PROPERTY(bool isTouchPlatform READ isTouchPlatform CONSTANT)

public:
    QuorvalinKitTheme();

    // True only on Android and iOS; false on the desktop.
    static bool isTouchPlatform();
    static QuorvalinKitThemeData light(bool touch);
    static QuorvalinKitThemeData dark(bool touch);
    // dark or light with this platform's touch flag.
    Q_INVOKABLE static quorvalin::QuorvalinKitThemeData resolve(bool isDark);

    static QuorvalinKitThemeData lightForPlatform() { return light(isTouchPlatform()); }
    static QuorvalinKitThemeData darkForPlatform() { return dark(isTouchPlatform()); }

Q_SIGNALS:
    void themeChanged();
};

} // namespace quorvalin
