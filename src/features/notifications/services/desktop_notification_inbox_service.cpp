/*
 * Opens a live query on a member's notification inbox and reads its documents into notifications.
 * The guarded entry point waits for access, then looks up the active tenant and hands over to the
 * unguarded one, which builds the query and starts listening. Nothing is kept here, so the
 * returned registration is the caller's to hold.
 */
#include "features/notifications/services/desktop_notification_inbox_service.h"

#include "core/firebase/firebase_connectivity_guard.h"
#include "core/firebase/firestore_scope.h"
#include "platform/cloud/cloud_query.h"

namespace quorvalin {

QCoro::Task<CloudListenerRegistration> DesktopNotificationInboxService::watchNewEntries(CloudTimestamp start, QString userId,
                                                                                        CloudDatabase::QueryListener onSnapshot)
{
    auto guarding = FirebaseConnectivityGuard::requireAccess();
    co_await guarding;
    // Looked up after the wait, so a tenant that changed meanwhile is the one listened to.
    const FirestorePathResolver scope = FirestoreScope::active();
    co_return watchNewEntriesIn(scope, start, userId, std::move(onSnapshot));
}

CloudListenerRegistration DesktopNotificationInboxService::watchNewEntriesIn(const FirestorePathResolver &scope, CloudTimestamp start,
                                                                             const QString &userId, CloudDatabase::QueryListener onSnapshot)
{
    // The bound is strict: an entry whose createdAt equals start is not delivered, nor is one
    // without that field.
    const CloudQuery query =
        CloudQuery(scope.notificationInboxCollection(userId)).where(QStringLiteral("createdAt"), CloudFilterOperator::Greater, start);
    // Stream errors end nothing the user sees: the next sign-in listens again.
    return scope.database()->listen(query, std::move(onSnapshot), [](const CloudException &) {});
}

std::optional<DesktopInboxNotification> DesktopNotificationInboxService::parseDocument(const CloudDocumentSnapshot &document)
{
    if (!document.exists)
        return std::nullopt;
    return DesktopInboxNotification::fromFirestore(document.data);
}

} // namespace quorvalin
