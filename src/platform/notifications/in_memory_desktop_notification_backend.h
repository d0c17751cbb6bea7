#pragma once

#include "platform/notifications/desktop_notification_backend.h"

#include <vector>

namespace quorvalin {

// Keeps the notices it is asked to show (tests). With `missing` set it answers as a desktop
// without a notification service does.
class InMemoryDesktopNotificationBackend final : public DesktopNotificationBackend {
    Q_OBJECT

public:
    using DesktopNotificationBackend::DesktopNotificationBackend;

    QCoro::Task<void> initialize() override;
    QCoro::Task<void> show(DesktopNotice notice) override;

    // Clicks the last notice shown with the id; false when there is none.
    bool click(quint32 id);
    // Closes it as the desktop would.
    void close(quint32 id);

    const std::vector<DesktopNotice> &shown() const { return m_shown; }
    int initializeCount() const { return m_initializeCount; }

    bool missing = false;

private:
    std::vector<DesktopNotice> m_shown;
    int m_initializeCount = 0;
};

} // namespace quorvalin
