/*
 * Derives one flag, shown, from an item's active focus and the reason it last received focus. The
 * event filter records the reason, and both it and activeFocusChanged end in update(), which
 * signals only when the flag flips.
 */
#include "common/widgets/app_keyboard_focus.h"

#include <QFocusEvent>

namespace quorvalin {

AppKeyboardFocus::AppKeyboardFocus(QObject *parent) : QObject(parent) {}

bool AppKeyboardFocus::isKeyboardReason(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

void AppKeyboardFocus::setTarget(QQuickItem *target)
{
    if (target == m_target)
        return;
    if (QQuickItem *old = this->target()) {
        old->removeEventFilter(this);
        disconnect(old, nullptr, this, nullptr);
    }
    m_target = target;
    // The old target's reason says nothing about the new one, so a target that already has focus
    // stays unmarked until a Tab or Backtab brings focus to it.
    m_fromKeyboard = false;
    if (target) {
        target->installEventFilter(this);
        connect(target, &QQuickItem::activeFocusChanged, this, &AppKeyboardFocus::update);
    }
    Q_EMIT targetChanged();
    update();
}

bool AppKeyboardFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Coming back to the window or from a popup keeps what the focus came from before.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            m_fromKeyboard = isKeyboardReason(reason);
        // Example: after Tab, a window switch and a return, the flag is still true, so shown
        // becomes true again.
        update();
    } else if (watched == m_target && event->type() == QEvent::FocusOut) {
        update();
    }
    // The event is only observed; the target still receives it.
    return QObject::eventFilter(watched, event);
}

void AppKeyboardFocus::update()
{
    const QQuickItem *item = target();
    const bool shown = item && item->hasActiveFocus() && m_fromKeyboard;
    if (shown == m_shown)
        return;
    m_shown = shown;
    Q_EMIT shownChanged();
}

} // namespace quorvalin
