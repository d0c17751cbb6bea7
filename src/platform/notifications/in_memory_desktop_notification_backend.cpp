/*
 * Plays the desktop without D-Bus: shown notices go into a list, and click() and close() emit the
 * signals a real daemon would cause. The missing flag is read at each initialize() and show(), so
 * a test can switch the service off and on midway.
 */
#include "platform/notifications/in_memory_desktop_notification_backend.h"

#include "platform/notifications/desktop_notification_exception.h"

#include <algorithm>

namespace quorvalin {

QCoro::Task<void> InMemoryDesktopNotificationBackend::initialize()
{
    ++m_initializeCount;
    if (missing)
        throw DesktopNotificationException::missingPlugin(QStringLiteral("no notification service on this bus"));
    co_return;
}

QCoro::Task<void> InMemoryDesktopNotificationBackend::show(DesktopNotice notice)
{
    if (missing)
        throw DesktopNotificationException::missingPlugin(QStringLiteral("no notification service on this bus"));
    m_shown.push_back(std::move(notice));
    co_return;
}

bool InMemoryDesktopNotificationBackend::click(quint32 id)
{
    // Searched from the back, because a repeated id stays in the list and its latest notice has
    // the current tap text.
    const auto found = std::find_if(m_shown.rbegin(), m_shown.rend(), [id](const DesktopNotice &notice) { return notice.id == id; });
    if (found == m_shown.rend())
        return false;
    const QString tapPayload = found->tapPayload;
    Q_EMIT activated(tapPayload);
    return true;
}

void InMemoryDesktopNotificationBackend::close(quint32 id)
{
    Q_EMIT closed(id);
}

} // namespace quorvalin
