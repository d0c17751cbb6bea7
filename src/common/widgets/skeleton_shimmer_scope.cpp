/*
 * Starts one sweep, owned by the scope, and lets items below find it by looking upwards.
 */
#include "common/widgets/skeleton_shimmer_scope.h"

#include "common/utils/app_scope_lookup.h"

namespace quorvalin {

SkeletonShimmerScope::SkeletonShimmerScope(QQuickItem *parent)
    : QQuickItem(parent), m_controller(new SkeletonShimmerAnimation(this))
{
    m_controller->start();
}

SkeletonShimmerAnimation *SkeletonShimmerScope::animationOf(const QQuickItem *item)
{
    const SkeletonShimmerScope *scope = AppScopeLookup::enclosing<SkeletonShimmerScope>(item);
    // On null, a SkeletonBlockAnimation in a window runs its own sweep.
    return scope ? scope->animation() : nullptr;
}

} // namespace quorvalin
