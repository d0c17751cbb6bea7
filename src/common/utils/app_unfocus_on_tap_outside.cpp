/*
 * Watches the item's window through an event filter and drops the item's focus when a press lands
 * outside it. The filter is installed only while the feature is enabled and the item is in a
 * window, and it moves along when the item changes windows.
 */
#include "common/utils/app_unfocus_on_tap_outside.h"

#include <QMouseEvent>
#include <QTouchEvent>

namespace quorvalin {

AppUnfocusOnTapOutsideAttached::AppUnfocusOnTapOutsideAttached(QObject *attachee)
    : QObject(attachee), m_item(qobject_cast<QQuickItem *>(attachee))
{
    // An attachee that is not a QQuickItem leaves m_item null, and the object then does nothing.
    if (m_item) {
        connect(m_item, &QQuickItem::windowChanged, this,
                [this](QQuickWindow *window) { watchWindow(m_enabled ? window : nullptr); });
    }
}

void AppUnfocusOnTapOutsideAttached::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // An item not yet in a window gives null here; windowChanged installs the filter later.
    watchWindow(enabled && m_item ? m_item->window() : nullptr);
    Q_EMIT enabledChanged();
}

void AppUnfocusOnTapOutsideAttached::watchWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    // Without this the old window would keep sending its events here.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

bool AppUnfocusOnTapOutsideAttached::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || !m_item || !m_item->hasActiveFocus())
        return false;
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::TouchBegin)
        return false;
    // Both event types accepted above derive from QPointerEvent, so the cast holds.
    const auto *pointerEvent = static_cast<const QPointerEvent *>(event);
    if (pointerEvent->points().isEmpty())
        return false;
    // Only the first point counts. Mapping from the scene takes the item's position, scale and
    // rotation into account.
    const QPointF inItem = m_item->mapFromScene(pointerEvent->points().first().scenePosition());
    if (!m_item->contains(inItem))
        m_item->setFocus(false);
    // The press goes on to whatever was hit.
    return false;
}

} // namespace quorvalin
