#pragma once

#include "common/widgets/skeleton_shimmer_animation.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The sweep a skeleton block paints with, placed inside the block: the nearest
// SkeletonShimmerScope's, or else one of its own, made the first time it is needed and kept for
// the block's life. It looks again whenever it is placed in another window or parent.
class SkeletonBlockAnimation : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double value READ value NOTIFY valueChanged)
    Q_PROPERTY(quorvalin::SkeletonShimmerAnimation *animation READ animation NOTIFY animationChanged)
    Q_PROPERTY(bool ownsAnimation READ ownsAnimation NOTIFY animationChanged)

public:
    explicit SkeletonBlockAnimation(QQuickItem *parent = nullptr);

    double value() const { return m_animation ? m_animation->value() : 0; }
    SkeletonShimmerAnimation *animation() const { return m_animation; }
    bool ownsAnimation() const { return m_own != nullptr; }

    // Looks for the scope again.
    Q_INVOKABLE void resolve();

Q_SIGNALS:
    void valueChanged();
    void animationChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void use(SkeletonShimmerAnimation *animation);

    QPointer<SkeletonShimmerAnimation> m_animation;
    SkeletonShimmerAnimation *m_own = nullptr;
    QMetaObject::Connection m_valueConnection;
};

} // namespace quorvalin
