#pragma once

#include "features/auth/models/app_user.h"
#include "features/auth/services/device_context_service.h"
#include "features/auth/services/device_identity_service.h"
#include "features/auth/services/session_ip_service.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace quorvalin {

class PreferenceStore;
class SessionRepository;

// Ends another member's active session on an administrator's behalf: the member's session
// document is marked revoked (their device signs out when it sees that), then an
// "admin_revoked" event with this device's context is logged. Made by the user form for its
// lifetime.
class UserSessionRevocationService {
public:
    using CloudAvailability = std::function<bool()>;
    // The session store, or null when there is none (local-only mode).
    using SessionRepositoryProvider = std::function<SessionRepository *()>;

    // The cloud-available flag, the registry's session store, this installation's device and
    // the deployment's address echo.
    UserSessionRevocationService();
    // preferences: where the device id lives (null: the installation's store).
    UserSessionRevocationService(CloudAvailability cloudAvailable, SessionRepositoryProvider sessions,
                                 std::unique_ptr<SessionIpService> ipService, PreferenceStore *preferences = nullptr);
    ~UserSessionRevocationService();

    // Refusals are UserEditPolicyException: CannotRevokeSessionUnavailable without the cloud
    // (checked first) or a session store, CannotRevokeSession when the actor may not end the
    // target's session; nothing is written then. Cloud errors pass unchanged. No address is no
    // failure: the event is logged without one.
    QCoro::Task<void> revokeSession(std::optional<AppUser> actor, AppUser target);

private:
    CloudAvailability m_cloudAvailable;
    SessionRepositoryProvider m_sessions;
    std::unique_ptr<DeviceIdentityService> m_deviceIdentity;
    std::unique_ptr<DeviceContextService> m_deviceContext;
    std::unique_ptr<SessionIpService> m_ipService;
};

} // namespace quorvalin
