#include "features/settings/services/user_activation_service.h"

#include "features/auth/root_user_email_scope.h"
#include "features/settings/services/recording_session_stores.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/coded_outcome.h"

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

AppUser activationManager()
{
    return AppUser("u1", "Mira", "mira@x.com").copyWith({.isManager = true});
}

AppUser activationTarget()
{
    return AppUser("u2", "Tarık", "tarik@x.com");
}

class UserActivationServiceTest : public ::testing::Test {
protected:
    std::unique_ptr<UserActivationService> serviceWith(bool cloudAvailable = true, bool hasGlobalUsers = true, bool hasSessions = true)
    {
        SessionRepository *sessionStore = hasSessions ? &sessions : nullptr;
        GlobalUserRepository *globalStore = hasGlobalUsers ? &globalUsers : nullptr;
        const auto available = [cloudAvailable] { return cloudAvailable; };
        auto revocation = std::make_unique<UserSessionRevocationService>(available, [sessionStore] { return sessionStore; },
                                                                         std::make_unique<SessionIpService>(QString()), &preferences);
        return std::make_unique<UserActivationService>(available, [globalStore] { return globalStore; }, std::move(revocation));
    }

    RootUserEmailScope root{QStringLiteral("root@quorvalin.test")};
    PreferenceStore preferences{std::make_shared<MemoryPreferenceBackend>()};
    QStringList log;
    RecordingSessionRepository sessions{log};
    RecordingGlobalUserRepository globalUsers{log};
};

} // namespace

TEST_F(UserActivationServiceTest, DeactivationEndsTheSessionBeforeTheFlagIsWritten)
{
    run(serviceWith()->setActivationStatus(activationManager(), false, activationTarget()));
    EXPECT_EQ(log, (QStringList{"revoke u2 by u1 Mira", "event admin_revoked u2 by u1 Mira", "isActive u2 false"}));
}

TEST_F(UserActivationServiceTest, ActivationWritesOnlyTheFlag)
{
    run(serviceWith()->setActivationStatus(activationManager(), true, activationTarget()));
    EXPECT_EQ(log, (QStringList{"isActive u2 true"}));
}

TEST_F(UserActivationServiceTest, AFailedRevocationLeavesTheFlagAlone)
{
    sessions.revokeFailure = std::make_exception_ptr(CloudException::permissionDenied());
    EXPECT_EQ(codeOf(serviceWith()->setActivationStatus(activationManager(), false, activationTarget())), "permission-denied");
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(UserActivationServiceTest, RefusalsWriteNothing)
{
    const AppUser rootByAddress = AppUser("r", "Rana", "Root@Quorvalin.test");
    const AppUser plainActor = AppUser("u3", "Pia", "pia@x.com").copyWith({.viewAllRecords = true});
    struct Case {
        const char *name;
        bool cloudAvailable;
        bool hasGlobalUsers;
        bool hasSessions;
        std::optional<AppUser> actor;
        AppUser target;
        bool isActive;
        UserEditBlockReason reason;
    };
    const Case cases[] = {
        {"no cloud, even for the root user", false, true, true, rootByAddress, activationTarget(), true,
         UserEditBlockReason::CannotChangeActivationUnavailable},
        {"no actor", true, true, true, std::nullopt, activationTarget(), false, UserEditBlockReason::CannotChangeActivation},
        {"neither manager nor root", true, true, true, plainActor, activationTarget(), false, UserEditBlockReason::CannotChangeActivation},
        {"oneself", true, true, true, activationManager(), activationManager(), false, UserEditBlockReason::CannotChangeActivation},
        {"the root user", true, true, true, activationManager(), rootByAddress, false, UserEditBlockReason::CannotChangeActivation},
        {"no global user store", true, false, true, activationManager(), activationTarget(), false,
         UserEditBlockReason::CannotChangeActivationUnavailable},
        // Deactivating needs the session store too; the flag is not touched without it.
        {"no session store", true, true, false, activationManager(), activationTarget(), false,
         UserEditBlockReason::CannotRevokeSessionUnavailable},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto service = serviceWith(c.cloudAvailable, c.hasGlobalUsers, c.hasSessions);
        EXPECT_EQ(editRefusalOf(service->setActivationStatus(c.actor, c.isActive, c.target)), c.reason);
    }
    EXPECT_TRUE(log.isEmpty());
}
