/*
 * Reads, watches and writes a user's notification preferences document. Its calls keep one order:
 * pass the access check, resolve the tenant, then turn to the database. Without a tenant they
 * differ: loading gives a default record, watching gives nothing and saving fails. Watching has
 * two stages, since the returned stream starts listening only when it is called with handlers, and
 * the subscription it gives back ends that listener.
 */
#include "features/notifications/services/notification_preferences_service.h"

#include "core/firebase/firebase_connectivity_guard.h"
#include "core/firebase/firestore_scope.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_listener_registration.h"
#include "platform/errors/state_error.h"

#include <memory>
#include <utility>

namespace quorvalin {

namespace {

// The pointer is a parameter, so the coroutine frame holds its own share and the registration
// outlives the Subscription if that is dropped first.
QCoro::Task<void> removePreferencesListener(std::shared_ptr<CloudListenerRegistration> listener)
{
    listener->remove();
    co_return;
}

// The returned function owns the database pointer and the path, so it does not need the resolver
// they came from. Each call of it starts a listener of its own.
NotificationPreferencesService::Stream preferencesDocumentStream(std::shared_ptr<CloudDatabase> database, QString path)
{
    return [database = std::move(database), path = std::move(path)](NotificationPreferencesService::RecordHandler onRecord,
                                                                    NotificationPreferencesService::ErrorHandler onError) {
        auto listener = std::make_shared<CloudListenerRegistration>(database->listen(
            path,
            [onRecord, onError](const CloudDocumentSnapshot &snapshot) {
                std::optional<NotificationPreferences> record;
                // Only the reading is inside the try, so an exception thrown by onRecord is not
                // reported as an unreadable record. A record that fails to read does not remove
                // the listener.
                try {
                    record = NotificationPreferences::fromFirestore(snapshot.exists ? snapshot.data : CloudMap());
                } catch (...) {
                    if (onError)
                        onError(std::current_exception());
                    return;
                }
                if (onRecord)
                    onRecord(*record);
            },
            [onError](const CloudException &error) {
                // Wrapped so that listener failures and unreadable records reach the handler as
                // the same type.
                if (onError)
                    onError(std::make_exception_ptr(error));
            }));
        return NotificationPreferencesService::Subscription{[listener] { return removePreferencesListener(listener); }};
    };
}

} // namespace

NotificationPreferencesService::NotificationPreferencesService()
    : NotificationPreferencesService(&FirestoreScope::tryActive, &FirebaseConnectivityGuard::requireAccess)
{
}

NotificationPreferencesService::NotificationPreferencesService(ScopeResolver scope, AccessCheck requireAccess)
    : m_scope(std::move(scope)), m_requireAccess(std::move(requireAccess))
{
}

QCoro::Task<NotificationPreferences> NotificationPreferencesService::load(QString userId) const
{
    auto passing = m_requireAccess();
    co_await passing;
    // Asked after the wait, so a company resolved during the access check counts.
    const std::optional<FirestorePathResolver> scope = m_scope();
    if (!scope)
        co_return NotificationPreferences();
    auto reading = scope->database()->get(scope->notificationPreferencesDocument(userId));
    const CloudDocumentSnapshot snapshot = co_await reading;
    // A missing document is read as an empty map, which leaves the defaults to fromFirestore
    // alone.
    co_return NotificationPreferences::fromFirestore(snapshot.exists ? snapshot.data : CloudMap());
}

QCoro::Task<std::optional<NotificationPreferencesService::Stream>> NotificationPreferencesService::watch(QString userId) const
{
    auto passing = m_requireAccess();
    co_await passing;
    const std::optional<FirestorePathResolver> scope = m_scope();
    if (!scope)
        co_return std::nullopt;
    co_return preferencesDocumentStream(scope->database(), scope->notificationPreferencesDocument(userId));
}

QCoro::Task<void> NotificationPreferencesService::save(QString userId, NotificationPreferences preferences) const
{
    auto passing = m_requireAccess();
    co_await passing;
    const std::optional<FirestorePathResolver> scope = m_scope();
    // Throws where load returns quietly, so a caller cannot take unsaved choices for saved ones.
    if (!scope)
        throw StateError(QStringLiteral("Notification preferences need a resolved company."));
    auto writing = scope->database()->merge(scope->notificationPreferencesDocument(userId), preferences.toFirestore());
    co_await writing;
}

} // namespace quorvalin
