/*
 * Finds the pane frame around an item by walking up its visual parents, and stores the side
 * paddings that the frame's content reads. The walk starts at the item itself, so a scope finds
 * itself, and a null item finds nothing.
 */
#include "common/mosaro/mosaro_composition_pane_scope.h"

namespace quorvalin {

bool MosaroCompositionPaneScope::contains(const QQuickItem *item)
{
    for (const QQuickItem *it = item; it; it = it->parentItem()) {
        if (qobject_cast<const MosaroCompositionPaneScope *>(it))
            return true;
    }
    return false;
}

MosaroCompositionPaneScope *MosaroCompositionPaneScope::enclosing(QQuickItem *item)
{
    for (QQuickItem *it = item; it; it = it->parentItem()) {
        if (auto *scope = qobject_cast<MosaroCompositionPaneScope *>(it))
            return scope;
    }
    return nullptr;
}

void MosaroCompositionPaneScope::setPaneLeftPadding(double padding)
{
    // An unchanged value sends no signal. Both sides share one signal, so a change to either
    // re-evaluates bindings on both.
    if (m_leftPadding == padding)
        return;
    m_leftPadding = padding;
    Q_EMIT panePaddingChanged();
}

void MosaroCompositionPaneScope::setPaneRightPadding(double padding)
{
    if (m_rightPadding == padding)
        return;
    m_rightPadding = padding;
    Q_EMIT panePaddingChanged();
}

} // namespace quorvalin
