#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The colours and the stretch of AppSwitch at a progress t (0 off .. 1 on). Stateless.
class AppStadiumSwitchPaint : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double trackWidth READ trackWidth CONSTANT)
    Q_PROPERTY(double trackHeight READ trackHeight CONSTANT)
    Q_PROPERTY(double thumbWidth READ thumbWidth CONSTANT)
    Q_PROPERTY(double thumbHeight READ thumbHeight CONSTANT)
    Q_PROPERTY(double pressedScale READ pressedScale CONSTANT)

public:
    static constexpr double kTrackWidth = 58;
    static constexpr double kTrackHeight = 28;
    static constexpr double kThumbWidth = 34;
    static constexpr double kThumbHeight = 24;
    static constexpr double kThumbInset = 2;
    static constexpr double kPressedScale = 1.04;
    // The highest stretch a thumb may reach; the rule itself tops out at 1.1 (mid travel).
    static constexpr double kMaxStretch = 1.14;

    // Channel by channel (alpha too) from a towards b by t in 0..1.
    Q_INVOKABLE static QColor lerp(const QColor &a, const QColor &b, double t);

    Q_INVOKABLE static QColor onColor();
    Q_INVOKABLE static QColor trackBase(double t, bool isDark);
    // The top of the track's vertical gradient; its bottom is the base.
    Q_INVOKABLE static QColor trackTop(double t, bool isDark);
    Q_INVOKABLE static QColor trackBorder(double t, bool isDark);
    // The glow under the track; transparent up to t = 0.02.
    Q_INVOKABLE static QColor glow(double t);
    Q_INVOKABLE static QColor thumbColor(bool isDark);
    // The thumb's vertical gradient at stops 0, 0.55 and 1.
    Q_INVOKABLE static QColor thumbGradientTop(bool isDark);
    Q_INVOKABLE static QColor thumbGradientBottom(bool isDark);
    Q_INVOKABLE static QColor thumbInnerOutline(bool isDark);
    // Horizontal stretch of the thumb while it travels: 1 at the ends, 1.1 at mid travel.
    Q_INVOKABLE static double thumbStretch(double t);
    // True when the stretch grows leftwards from the thumb's right edge (second half).
    Q_INVOKABLE static bool stretchAnchoredRight(double t) { return t >= 0.5; }

    explicit AppStadiumSwitchPaint(QObject *parent = nullptr) : QObject(parent) {}

    double trackWidth() const { return kTrackWidth; }
    double trackHeight() const { return kTrackHeight; }
    double thumbWidth() const { return kThumbWidth; }
    double thumbHeight() const { return kThumbHeight; }
    double pressedScale() const { return kPressedScale; }
};

} // namespace quorvalin
