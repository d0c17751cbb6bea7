/*
 * Removes one device's push token document, building its path from the tenant resolved at the
 * moment of the call.
 */
#include "features/notifications/services/push_token_service.h"

#include "core/firebase/firestore_scope.h"
#include "platform/cloud/cloud_database.h"

#include <utility>

namespace quorvalin {

PushTokenService::PushTokenService() : PushTokenService(&FirestoreScope::tryActive) {}

PushTokenService::PushTokenService(ScopeResolver scope) : m_scope(std::move(scope)) {}

QCoro::Task<void> PushTokenService::deleteToken(QString userId, QString deviceId) const
{
    const std::optional<FirestorePathResolver> scope = m_scope();
    // There is no path to build without a tenant. Unlike NotificationPreferencesService, this call
    // awaits no access check first.
    if (!scope)
        co_return;
    auto removing = scope->database()->remove(scope->notificationTokenDocument(userId, deviceId));
    co_await removing;
}

} // namespace quorvalin
