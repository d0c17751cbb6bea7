#pragma once

#include "common/constants/box_shadow.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The circular scroll-to-top buttons: their halo, when the overlay shows one and how it moves.
// Stateless.
class ScrollToTopConstants : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double buttonSize READ buttonSize CONSTANT)
    Q_PROPERTY(double iconSize READ iconSize CONSTANT)
    Q_PROPERTY(double edgeGap READ edgeGap CONSTANT)
    Q_PROPERTY(int fadeMs READ fadeMs CONSTANT)
    Q_PROPERTY(int scrollToTopMs READ scrollToTopMs CONSTANT)
    Q_PROPERTY(QColor iconColor READ iconColor CONSTANT)
    Q_PROPERTY(double tooltipGap READ tooltipGap CONSTANT)

public:
    // The button shows once the list is scrolled further down than this.
    static constexpr double kShowAfterOffset = 128;
    static constexpr double kHiddenScale = 0.85;

    static constexpr double buttonSize() { return 40; }
    static constexpr double iconSize() { return 22; }
    static constexpr double edgeGap() { return 12; }
    static constexpr int fadeMs() { return 200; }
    static constexpr int scrollToTopMs() { return 350; }
    static QColor iconColor() { return QColor(0x2E, 0x45, 0x68); }
    static constexpr double tooltipGap() { return 4; }

    Q_INVOKABLE static bool showsButton(double scrollOffset);
    Q_INVOKABLE static double buttonOpacity(bool visible);
    Q_INVOKABLE static double buttonScale(bool visible);
    // The button's distance from the bottom edge, above the safe area.
    Q_INVOKABLE static double bottomGap(double bottomSafeInset);
    // Always exactly one shadow; QML sees a list of boxShadow values.
    Q_INVOKABLE static QList<quorvalin::BoxShadow> halo(bool isDark);
};

} // namespace quorvalin
