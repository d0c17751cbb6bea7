/*
 * Sets a member's access flag in the global user store once the cloud, the actor's permission and
 * the store have been checked in that order. The default constructor hands application-wide
 * sources to the other one, which takes them as replaceable functions. Switching access off puts
 * the session revocation in front of the flag write, and each is awaited in turn.
 */
#include "features/settings/services/user_activation_service.h"

#include "core/app/app_repository_registry.h"
#include "core/firebase/firebase_bootstrap.h"
#include "core/utils/user_edit_policy.h"
#include "features/auth/repositories/global_user_repository.h"
#include "features/settings/models/user_edit_policy_exception.h"

namespace quorvalin {

UserActivationService::UserActivationService()
    : UserActivationService(&FirebaseBootstrap::isCloudAvailable, &AppRepositoryRegistry::globalUserRepository,
                            std::make_unique<UserSessionRevocationService>())
{
}

UserActivationService::UserActivationService(CloudAvailability cloudAvailable, GlobalUserRepositoryProvider globalUsers,
                                             std::unique_ptr<UserSessionRevocationService> revocation)
    : m_cloudAvailable(std::move(cloudAvailable)), m_globalUsers(std::move(globalUsers)), m_revocation(std::move(revocation))
{
}

UserActivationService::~UserActivationService() = default;

QCoro::Task<void> UserActivationService::setActivationStatus(std::optional<AppUser> actor, bool isActive, AppUser target)
{
    if (!m_cloudAvailable())
        throw UserEditPolicyException(UserEditBlockReason::CannotChangeActivationUnavailable);
    if (!UserEditPolicy::canRevokeSession(actor, target))
        throw UserEditPolicyException(UserEditBlockReason::CannotChangeActivation);
    GlobalUserRepository *globalUsers = m_globalUsers();
    if (!globalUsers)
        throw UserEditPolicyException(UserEditBlockReason::CannotChangeActivationUnavailable);
    // The revocation makes its own checks, so its refusals pass through with their own reasons:
    // without a session store, for example, CannotRevokeSessionUnavailable is thrown and the flag
    // is not written.
    if (!isActive) {
        auto revoking = m_revocation->revokeSession(actor, target);
        co_await revoking;
    }
    auto writing = globalUsers->updateIsActive(target.id(), isActive);
    co_await writing;
}

} // namespace quorvalin
