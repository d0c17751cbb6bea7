#pragma once

#include "common/widgets/skeleton_shimmer_animation.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Gives every skeleton block below it one shared sweep, so that they shimmer in step. The sweep
// runs from the scope's creation to its end.
class SkeletonShimmerScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(quorvalin::SkeletonShimmerAnimation *animation READ animation CONSTANT)

public:
    explicit SkeletonShimmerScope(QQuickItem *parent = nullptr);

    SkeletonShimmerAnimation *animation() const { return m_controller; }

    // The sweep of the nearest scope at or above item, or null.
    static SkeletonShimmerAnimation *animationOf(const QQuickItem *item);

private:
    SkeletonShimmerAnimation *m_controller;
};

} // namespace quorvalin
