#pragma once

#include "features/notifications/models/desktop_inbox_notification.h"
#include "features/notifications/models/notification_payload.h"
#include "platform/notifications/desktop_notification_backend.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace quorvalin {

// Shows inbox entries as desktop notices and hands their clicks to the navigation. The desktop's
// service is readied once per run; while none runs each call writes a line and tries again later.
class DesktopLocalNotificationService final : public QObject {
    Q_OBJECT

public:
    static inline const QString kMissingPluginLine = QStringLiteral("Desktop notification plugin missing: ");
    static inline const QString kFailedLine = QStringLiteral("Desktop notification failed: ");

    struct Dependencies {
        std::function<bool()> isDesktopInboxSupported;
        // The desktop's service; the freedesktop one on the session bus when empty.
        std::shared_ptr<DesktopNotificationBackend> backend;
        // A decoded click; NotificationNavigationService::openPayload, started detached, when empty.
        std::function<void(const NotificationPayload &)> openPayload;
        // Brings the main window to the front; the navigator's window when empty.
        std::function<void()> raiseWindow;
    };

    static DesktopLocalNotificationService &instance();
    // Replaces the process-wide service (tests); nullptr goes back to the default one.
    static void setInstanceForTests(std::unique_ptr<DesktopLocalNotificationService> service);

    explicit DesktopLocalNotificationService(Dependencies dependencies);
    ~DesktopLocalNotificationService() override;

    QCoro::Task<void> ensureInitialized();
    // Never fails: a failure is one debug line.
    QCoro::Task<void> showNotification(NotificationPayload payload, std::optional<QString> title, std::optional<QString> body);
    // The same with the entry's text keys rendered in the interface language where known.
    QCoro::Task<void> showNotification(DesktopInboxNotification notification);

    // The notice id of the payload's kind and record: equal pairs give equal ids within a run.
    static quint32 notificationIdFor(const NotificationPayload &payload);

    bool isInitialized() const { return m_initialized; }
    DesktopNotificationBackend &backend() const { return *m_backend; }

private:
    QCoro::Task<void> show(NotificationPayload payload, QString title, QString body);
    void handleNotificationResponse(const QString &tapPayload);

    Dependencies m_dependencies;
    std::shared_ptr<DesktopNotificationBackend> m_backend;
    bool m_initialized = false;
};

} // namespace quorvalin
