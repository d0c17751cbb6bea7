#pragma once

#include "features/auth/models/app_user.h"
#include "features/notifications/models/desktop_inbox_notification.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_listener_registration.h"
#include "platform/cloud/cloud_query_snapshot.h"
#include "platform/cloud/cloud_timestamp.h"

#include <QCoroTask>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace quorvalin {

class AuthPostGateSteps;
class AuthSessionHooks;

// What the inbox controller works with; empty members take the application's own.
struct DesktopNotificationInboxDependencies {
    std::function<bool()> isDesktopInboxSupported;
    std::function<std::optional<AppUser>()> currentUser;
    std::function<QString()> companyId;
    std::function<QCoro::Task<void>()> ensureInitialized;
    // Shows one entry; started, not awaited.
    std::function<void(DesktopInboxNotification)> show;
    std::function<QCoro::Task<CloudListenerRegistration>(CloudTimestamp start, QString userId, CloudDatabase::QueryListener)> watch;
    // NotificationNavigationService::processPendingIfNeeded.
    std::function<QCoro::Task<void>()> processPending;
};

// Turns the signed-in member's new inbox entries into desktop notices while listening: entries
// created after the start of each listening period, each id once per period, added ones only.
class DesktopNotificationInboxController {
public:
    static DesktopNotificationInboxController &instance();
    // Replaces the process-wide controller (tests); nullptr goes back to the default one.
    static void setInstanceForTests(std::unique_ptr<DesktopNotificationInboxController> controller);

    // The post-sign-in work starts the inbox and replays a held click after its last step; the
    // clearing of the session stops it. Each reaches the process-wide controller when it runs.
    static void registerHooks(AuthPostGateSteps &steps, AuthSessionHooks &hooks);

    DesktopNotificationInboxController();
    explicit DesktopNotificationInboxController(DesktopNotificationInboxDependencies dependencies);

    // Completes when listening has started or was skipped; never fails.
    QCoro::Task<void> startListening();
    // Ends the subscription and any start still on its way.
    void stopListening();
    // Replays a click held while navigation was not possible; the post-sign-in work runs it after
    // its last step, so that a page the replay opens holds none of those steps. Skipped unless
    // listening; a stop meanwhile ends it before it opens anything. Never fails.
    QCoro::Task<void> replayHeldClick();

    bool isListening() const { return m_subscription.isActive(); }
    bool isStarting() const { return m_starting; }
    const QSet<QString> &shownIds() const { return m_shownIds; }

private:
    QCoro::Task<void> start(quint64 generation);
    void handleSnapshot(quint64 generation, const CloudQuerySnapshot &snapshot);

    DesktopNotificationInboxDependencies m_dependencies;
    CloudListenerRegistration m_subscription;
    QSet<QString> m_shownIds;
    bool m_starting = false;
    // Moves on at every stop: a start that sees another value has been ended.
    quint64 m_generation = 0;
};

} // namespace quorvalin
