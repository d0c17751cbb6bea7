/*
 * Swaps the tracked view and latches whether a non-null one ever arrived.
 */
#include "common/utils/page_presence.h"

namespace quorvalin {

bool PagePresence::setView(QQuickItem *view)
{
    if (view == m_view)
        return false;
    m_view = view;
    m_hadView = m_hadView || view;
    return true;
}

} // namespace quorvalin
