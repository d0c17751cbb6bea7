#pragma once

#include "common/widgets/skeleton_gradient_stop.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The light band that sweeps across a skeleton block: base, highlight, base at 0.35, 0.5 and
// 0.65 of a band 2a wide (a = 0.55 × the block's width) whose left edge is at (W + a) × t − a for
// the sweep's value t. Outside the band the base colour continues. Stateless; QML calls the
// same functions on the singleton.
class SkeletonBand : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr int kSweepPeriodMs = 1400;
    static constexpr double kHalfBandFraction = 0.55;
    static constexpr double kStops[3] = {0.35, 0.5, 0.65};

    Q_INVOKABLE static double bandLeft(double blockWidth, double t);
    Q_INVOKABLE static double bandWidth(double blockWidth);
    // Where the highlight's middle is: the left edge at t = 0, 1.55 × the width at t = 1.
    Q_INVOKABLE static double highlightCentre(double blockWidth, double t);
    // The fill at x (0 … blockWidth) across the block.
    Q_INVOKABLE static QColor colorAt(double x, double blockWidth, double t, const QColor &base, const QColor &highlight);
    // The fill as five stops across the block, 0 … 1 in order: the block's two edges and the
    // band's three stops held to the block. Between stops the fill is linear, as the band's is.
    Q_INVOKABLE static QList<quorvalin::SkeletonGradientStop> stops(double blockWidth, double t, const QColor &base,
                                                                    const QColor &highlight);
    // The given corner radius, or, when none is given (undefined or null in QML), 8 for a
    // block 32 or more high and 6 below.
    Q_INVOKABLE static double cornerRadius(double blockHeight, const QVariant &given = QVariant());
};

} // namespace quorvalin
