#include "common/widgets/skeleton_block_animation.h"

#include "common/widgets/skeleton_shimmer_scope.h"

#include <utility>

namespace quorvalin {

SkeletonBlockAnimation::SkeletonBlockAnimation(QQuickItem *parent) : QQuickItem(parent) {}

void SkeletonBlockAnimation::componentComplete()
{
    QQuickItem::componentComplete();
    resolve();
}

void SkeletonBlockAnimation::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (!isComponentComplete())
        return;
    // Leaving a window (also while the item tree is torn down) needs no new sweep.
    if ((change == ItemSceneChange && value.window) || change == ItemParentHasChanged)
        resolve();
}

void SkeletonBlockAnimation::resolve()
{
    if (SkeletonShimmerAnimation *shared = SkeletonShimmerScope::animationOf(this)) {
        // Under a scope a block owns nothing.
        delete std::exchange(m_own, nullptr);
        use(shared);
        return;
    }
    // A block that is not shown yet may still be placed under a scope: it makes its own sweep
    // only once it is in a window.
    if (!window() && !m_own)
        return;
    if (!m_own) {
        m_own = new SkeletonShimmerAnimation(this);
        m_own->start();
    }
    use(m_own);
}

void SkeletonBlockAnimation::use(SkeletonShimmerAnimation *animation)
{
    if (m_animation == animation)
        return;
    disconnect(m_valueConnection);
    m_animation = animation;
    m_valueConnection = connect(animation, &SkeletonShimmerAnimation::valueChanged, this, &SkeletonBlockAnimation::valueChanged);
    Q_EMIT animationChanged();
    Q_EMIT valueChanged();
}

} // namespace quorvalin
