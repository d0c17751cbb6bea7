/*
 * Ends a member's active session through the session store and then appends an event describing
 * the device and address it was done from. The checks run first, next the device context and
 * public address are gathered, and only then is the session revoked, so an exception while
 * gathering leaves it as it was. The cloud state and the store are asked for on every call through
 * functions given at construction.
 */
#include "features/settings/services/user_session_revocation_service.h"

#include "core/app/app_repository_registry.h"
#include "core/firebase/firebase_bootstrap.h"
#include "core/utils/user_edit_policy.h"
#include "features/auth/repositories/session_repository.h"
#include "features/settings/models/user_edit_policy_exception.h"

namespace quorvalin {

UserSessionRevocationService::UserSessionRevocationService()
    : UserSessionRevocationService(&FirebaseBootstrap::isCloudAvailable, &AppRepositoryRegistry::sessionRepository,
                                   std::make_unique<SessionIpService>())
{
}

// The context service receives a raw pointer to the identity service, so m_deviceIdentity must
// stay declared before m_deviceContext: members are built in declaration order and destroyed in
// reverse.
UserSessionRevocationService::UserSessionRevocationService(CloudAvailability cloudAvailable, SessionRepositoryProvider sessions,
                                                           std::unique_ptr<SessionIpService> ipService,
                                                           PreferenceStore *preferences)
    : m_cloudAvailable(std::move(cloudAvailable)), m_sessions(std::move(sessions)),
      m_deviceIdentity(std::make_unique<DeviceIdentityService>(preferences)),
      m_deviceContext(std::make_unique<DeviceContextService>(m_deviceIdentity.get())), m_ipService(std::move(ipService))
{
}

UserSessionRevocationService::~UserSessionRevocationService() = default;

QCoro::Task<void> UserSessionRevocationService::revokeSession(std::optional<AppUser> actor, AppUser target)
{
    if (!m_cloudAvailable())
        throw UserEditPolicyException(UserEditBlockReason::CannotRevokeSessionUnavailable);
    // The policy check has to stay ahead of the uses of actor below, which read its name and id
    // directly.
    if (!UserEditPolicy::canRevokeSession(actor, target))
        throw UserEditPolicyException(UserEditBlockReason::CannotRevokeSession);
    SessionRepository *sessions = m_sessions();
    if (!sessions)
        throw UserEditPolicyException(UserEditBlockReason::CannotRevokeSessionUnavailable);

    auto collecting = m_deviceContext->collect();
    const SessionDeviceContext context = co_await collecting;
    auto looking = m_ipService->fetchPublicIp();
    const std::optional<QString> ip = co_await looking;

    // The document first: it is what ends the session; the event only records it.
    auto revoking = sessions->revokeActiveSessionByAdmin(actor->name(), actor->id(), target.id());
    co_await revoking;
    // If this append throws, the session is already revoked, and a caller switching access off
    // does not reach its flag write.
    auto logging = sessions->appendSessionEvent(context, ip, SessionEventType::AdminRevoked, target.id(), actor->id(),
                                                actor->name());
    co_await logging;
}

} // namespace quorvalin
