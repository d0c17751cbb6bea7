#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The rules of AppItemRipple: the corners an item has by its place in a grouped list, the ripple's
// reach and timings, the drag that cancels it. Stateless; QML calls the same functions on the
// singleton.
class AppItemRippleGeometry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int hoverMs READ hoverMs CONSTANT)
    Q_PROPERTY(int spreadMs READ spreadMs CONSTANT)
    Q_PROPERTY(int fadeOutMs READ fadeOutMs CONSTANT)
    Q_PROPERTY(int cancelFadeMs READ cancelFadeMs CONSTANT)

public:
    enum class GroupPosition { NotInGroup, Only, First, Last, Middle };
    Q_ENUM(GroupPosition)

    struct CornerRadii {
        double topLeft = 0;
        double topRight = 0;
        double bottomLeft = 0;
        double bottomRight = 0;
        bool operator==(const CornerRadii &) const = default;
    };

    static constexpr double kGroupRadius = 18;
    static constexpr double kCancelDistance = 18;
    static constexpr int kHoverMs = 100;
    static constexpr int kSpreadMs = 225;
    static constexpr int kFadeOutMs = 375;
    static constexpr int kCancelFadeMs = 75;
    static constexpr double kSplashOpacityLight = 0.12;
    static constexpr double kSplashOpacityDark = 0.16;

    static int hoverMs() { return kHoverMs; }
    static int spreadMs() { return kSpreadMs; }
    static int fadeOutMs() { return kFadeOutMs; }
    static int cancelFadeMs() { return kCancelFadeMs; }

    static CornerRadii cornerRadii(GroupPosition position);
    // The clip of an element with its own radius (not negative) on every corner; a negative radius
    // leaves the corners to the place in the group.
    static CornerRadii clipRadii(GroupPosition position, double cornerRadius);
    Q_INVOKABLE static double topRadius(quorvalin::AppItemRippleGeometry::GroupPosition position);
    Q_INVOKABLE static double bottomRadius(quorvalin::AppItemRippleGeometry::GroupPosition position);
    // The radius that covers the whole item from the press point (its farthest corner).
    Q_INVOKABLE static double rippleRadius(const QSizeF &size, const QPointF &center);
    // Moving more than 18 px from where the pointer went down cancels the ripple.
    Q_INVOKABLE static bool cancelsRipple(const QPointF &down, const QPointF &now);
    // The ripple's colour: the foreground at 0.16 (dark) or 0.12 (light).
    Q_INVOKABLE static QColor splashColor(const QColor &foreground, bool isDark);
};

} // namespace quorvalin
