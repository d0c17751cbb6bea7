#pragma once

#include "common/widgets/app_cubic_curve.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

class AppHaptics;

// The rules of AppPressScale: a pressed control shrinks to 0.93 in 70 ms (ease-out) and springs
// back in 180 ms (ease-out-back, a small overshoot); a completed tap plays the counter haptic
// tick, then runs the tap action. A disabled one neither scales nor acts. Stateless; QML calls
// the same functions on the singleton.
class AppPressScaleMotion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double kPressedScale = 0.93;
    static constexpr int kPressMs = 70;
    static constexpr int kReleaseMs = 180;

    Q_INVOKABLE static double shownScale(bool pressed, bool enabled);
    // The animation towards the scale of this pressed state.
    Q_INVOKABLE static int durationMs(bool pressed);
    static AppCubicCurve curve(bool pressed);
    // The curve as QML's Easing.BezierSpline wants it: [x1, y1, x2, y2, 1, 1].
    Q_INVOKABLE static QVariantList bezierCurve(bool pressed);
    // A completed tap: when enabled and action is callable, waits for the counter haptic tick
    // and then calls action, unless item has gone meanwhile.
    Q_INVOKABLE static void tap(QQuickItem *item, bool enabled, const QJSValue &action);
    static void tap(QQuickItem *item, bool enabled, const QJSValue &action, AppHaptics &haptics);
};

} // namespace quorvalin
