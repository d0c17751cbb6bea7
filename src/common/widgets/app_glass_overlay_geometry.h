#pragma once

#include "common/widgets/app_glass_edge.h"

#include <QObject>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quorvalin {

// The sizes and the slide of a glass bar over its content (AppGlassOverlayHost): how far the
// bar reaches into the window, how far it has slid away at an animation value (0 hidden,
// 1 shown) and what the content's insets are meanwhile.
class AppGlassOverlayGeometry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double kTopFallback = 56;
    static constexpr double kBottomFallback = 80;
    static constexpr double kInputThreshold = 0.02;
    static constexpr int kAnimationMs = 200;

    explicit AppGlassOverlayGeometry(QObject *parent = nullptr) : QObject(parent) {}

    // The measured bar height when there is one, else the explicit extent, else the window's
    // top padding + 56 (top edge) or bottom padding + 80; clamped to 0 ... window height (no
    // upper bound when the window height is not positive).
    static double extent(AppGlassEdge::Edge edge, std::optional<double> measured, std::optional<double> explicitExtent,
                         double topPadding, double bottomPadding, double windowHeight);
    // measured and explicitExtent: a number, or undefined/null for none.
    Q_INVOKABLE static double extentOf(int edge, const QVariant &measured, const QVariant &explicitExtent,
                                       double topPadding, double bottomPadding, double windowHeight);
    Q_INVOKABLE static int animationMs() { return kAnimationMs; }
    // How far the bar has moved away from the content: E × (1 − v), v clamped to 0 ... 1.
    Q_INVOKABLE static double slideOffset(double extent, double value);
    // A bar that has nearly slid away (v below 0.02) takes no pointer input.
    Q_INVOKABLE static bool acceptsInput(double value);
    // The bottom inset of content under a bottom bar: B + (E − B) × v, following the bar.
    Q_INVOKABLE static double bottomInset(double bottomViewPadding, double extent, double value);
    // A scroll position past the end of a shrunk content is moved back to the end.
    Q_INVOKABLE static double correctedScrollPixels(double pixels, double maxScrollExtent);
    // The colours of the bar's gradient: the scaffold colour at 0.88 / 0.68 (bottom) or
    // 0.80 / 0.56 (top, leading), and where the upper colour ends (0.42 top, 0.40 bottom).
    // The extent published by the nearest top chrome scope above item, or undefined.
    Q_INVOKABLE static QVariant topChromeExtentOf(QQuickItem *item);
    Q_INVOKABLE static double upperOpacity(int edge);
    Q_INVOKABLE static double lowerOpacity(int edge);
    Q_INVOKABLE static double upperStop(int edge);
};

} // namespace quorvalin
