#pragma once

#include <QPointer>
#include <QQuickItem>

namespace quorvalin {

// Whether a page's state may still publish what it loads. Not the window: a page that is being
// pushed starts its loads before it has one. A page without a view yet counts as shown; once it
// has had one it is shown while that view lives (a pane's page goes with its item), and never
// again after its navigator removed it (markGone).
class PagePresence {
public:
    QQuickItem *view() const { return m_view; }
    // False when the view is the one already held.
    bool setView(QQuickItem *view);
    void markGone() { m_gone = true; }
    bool isShown() const { return !m_gone && (!m_hadView || m_view); }

private:
    QPointer<QQuickItem> m_view;
    bool m_hadView = false;
    bool m_gone = false;
};

} // namespace quorvalin
