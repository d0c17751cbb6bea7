#pragma once

#include "features/auth/models/app_user.h"
#include "features/settings/services/user_session_revocation_service.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace quorvalin {

class GlobalUserRepository;

// Switches a member's company-wide access on or off (the global user record's isActive). A
// member losing access loses the session first, so no device stays signed in with an account
// that can no longer sign in. Made by the user form for its lifetime.
class UserActivationService {
public:
    using CloudAvailability = std::function<bool()>;
    // The global user store, or null when there is none (local-only mode).
    using GlobalUserRepositoryProvider = std::function<GlobalUserRepository *()>;

    // The cloud-available flag, the registry's global user store and a revocation service of
    // its own.
    UserActivationService();
    UserActivationService(CloudAvailability cloudAvailable, GlobalUserRepositoryProvider globalUsers,
                          std::unique_ptr<UserSessionRevocationService> revocation);
    ~UserActivationService();

    // Refusals are UserEditPolicyException: CannotChangeActivationUnavailable without the cloud
    // (checked first) or a global user store, CannotChangeActivation when the actor may not
    // change the target's access; nothing is written then. Switching access off ends the
    // session first; when that fails the flag keeps its value. Cloud errors pass unchanged.
    QCoro::Task<void> setActivationStatus(std::optional<AppUser> actor, bool isActive, AppUser target);

private:
    CloudAvailability m_cloudAvailable;
    GlobalUserRepositoryProvider m_globalUsers;
    std::unique_ptr<UserSessionRevocationService> m_revocation;
};

} // namespace quorvalin
