/*
 * Checks how a manager or the root user ends another user's session: first the session document is
 * marked as revoked, then an event is logged. One test uses the real session repository and reads
 * both documents back through admin. The other puts a recording repository in its place, so an
 * empty log proves that a refused request did not reach the store, and the order of the entries
 * shows the order of the calls.
 */
#include "features/settings/services/user_session_revocation_service.h"

#include "features/auth/repositories/firestore_session_repository.h"
#include "features/auth/root_user_email_scope.h"
#include "features/settings/services/recording_session_stores.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/cloud_write_batch.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

const QString kRevokedSessionPath = QStringLiteral("companies/c1/users/u2/active_session/current");

// Has the manager flag and no other permission set here, so that flag alone is enough to end a
// session.
AppUser revocationManager()
{
    return AppUser("u1", "Mira", "mira@x.com").copyWith({.isManager = true});
}

AppUser revocationTarget()
{
    return AppUser("u2", "Tarık", "tarik@x.com");
}

class UserSessionRevocationServiceTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        CloudWriteBatch seed;
        // Only the manager's global entry and the company are stored. The member exists merely as
        // the AppUser passed to the service and as the session claimed in the test.
        seed.set("global_users/u1", {{"companyId", "c1"}, {"email", "mira@x.com"}, {"isActive", true}})
            .set("companies/c1", {{"companyId", "c1"}});
        run(admin->commit(seed));
        signInAs("u1");
        sessions = std::make_unique<FirestoreSessionRepository>(
            [db = database] { return FirestorePathResolver(db, QStringLiteral("c1"), QStringLiteral("modular_tank")); });
    }

    // Makes a fresh service for each call. A null repository stands for a missing session store,
    // and the pointer is only borrowed, so the caller keeps the repository alive. The preferences
    // are shared, which lets a test read back the device id that the service used.
    std::unique_ptr<UserSessionRevocationService> serviceWith(SessionRepository *repository, bool cloudAvailable = true)
    {
        return std::make_unique<UserSessionRevocationService>([cloudAvailable] { return cloudAvailable; },
                                                              [repository] { return repository; },
                                                              std::make_unique<SessionIpService>(QString()), &preferences);
    }

    RootUserEmailScope root{QStringLiteral("root@quorvalin.test")};
    PreferenceStore preferences{std::make_shared<MemoryPreferenceBackend>()};
    std::unique_ptr<FirestoreSessionRepository> sessions;
};

} // namespace

TEST_F(UserSessionRevocationServiceTest, MarksTheSessionRevokedThenLogsTheRevocation)
{
    const SessionDeviceContext theirDevice{"device-b", "Dell XPS 13", "Ubuntu 24.04 LTS", "1.1.0"};
    run(sessions->claimActiveSession(theirDevice, QStringLiteral("198.51.100.2"), "session-b", "u2"));
    // Separates the claim from the revocation in time.
    clock->advance(5min);

    run(serviceWith(sessions.get())->revokeSession(revocationManager(), revocationTarget()));

    const CloudMap session = run(admin->get(kRevokedSessionPath)).data;
    EXPECT_EQ(session.value("deviceId").toText(), "__revoked__");
    EXPECT_EQ(session.value("sessionId").toText(), "__revoked__");
    EXPECT_EQ(session.value("deviceName").toText(), "Dell XPS 13"); // the old session's device stays
    EXPECT_EQ(session.value("ip").toText(), "198.51.100.2");
    EXPECT_EQ(session.value("revokedByUserId").toText(), "u1");
    EXPECT_EQ(session.value("revokedByName").toText(), "Mira");

    const std::vector<CloudDocumentSnapshot> events =
        run(admin->query(CloudQuery(QStringLiteral("companies/c1/users/u2/session_events")))).documents;
    // Stops the test here if the event is missing, since the lines below read the first element.
    ASSERT_EQ(events.size(), 1u);
    const CloudMap &event = events[0].data;
    EXPECT_EQ(event.value("type").toText(), "admin_revoked");
    // The event names the device of the manager who acted, taken from the local preferences, and
    // not device-b, whose session was ended.
    EXPECT_EQ(event.value("deviceId").toText(), preferences.getString(QStringLiteral("quorvalin_device_id")));
    EXPECT_TRUE(event.value("ip").isNull()); // no address to be had is no failure
    EXPECT_EQ(event.value("initiatedByUserId").toText(), "u1");
    EXPECT_EQ(event.value("initiatedByName").toText(), "Mira");
    // Strictly later, so the event was stored by a write of its own after the session had been
    // marked.
    EXPECT_GT(events[0].updateTime.microsecondsSinceEpoch(), run(admin->get(kRevokedSessionPath)).updateTime.microsecondsSinceEpoch());
}

TEST_F(UserSessionRevocationServiceTest, RefusalsWriteNothing)
{
    QStringList log;
    RecordingSessionRepository recording(log);
    // Carries no root flag. It counts as root because its address matches the scope once spaces
    // and capitals are ignored.
    const AppUser rootByAddress = AppUser("r", "Rana", " ROOT@quorvalin.test ");
    // Has other permissions, to show that these do not add up to the right to end sessions.
    const AppUser plainActor = AppUser("u3", "Pia", "pia@x.com").copyWith({.viewAllRecords = true, .approveOrders = true});
    struct Case {
        const char *name;
        bool cloudAvailable;
        bool hasRepository;
        std::optional<AppUser> actor;
        AppUser target;
        UserEditBlockReason reason;
    };
    // Together the cases fix the order of the checks: the cloud first, which stops even the root
    // user, then the permission, then the store. A missing cloud and a missing store give the same
    // reason.
    const Case cases[] = {
        {"no cloud, even for the root user", false, true, rootByAddress, revocationTarget(), UserEditBlockReason::CannotRevokeSessionUnavailable},
        {"no actor", true, true, std::nullopt, revocationTarget(), UserEditBlockReason::CannotRevokeSession},
        {"neither manager nor root", true, true, plainActor, revocationTarget(), UserEditBlockReason::CannotRevokeSession},
        {"oneself", true, true, revocationManager(), revocationManager(), UserEditBlockReason::CannotRevokeSession},
        {"the root user by address", true, true, revocationManager(), rootByAddress, UserEditBlockReason::CannotRevokeSession},
        {"no session store", true, false, revocationManager(), revocationTarget(), UserEditBlockReason::CannotRevokeSessionUnavailable},
        // The permission is judged before the store is looked for.
        {"no store, no permission", true, false, plainActor, revocationTarget(), UserEditBlockReason::CannotRevokeSession},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Requests that are refused despite a present store would show up in log if they got
        // through.
        auto service = serviceWith(c.hasRepository ? &recording : nullptr, c.cloudAvailable);
        EXPECT_EQ(editRefusalOf(service->revokeSession(c.actor, c.target)), c.reason);
    }
    EXPECT_TRUE(log.isEmpty());

    // The root user may end a manager's session.
    const AppUser otherManager = AppUser("u4", "Mo", "mo@x.com").copyWith({.isManager = true});
    // An empty result means that the request was not refused. The same root user was turned away
    // above only because the cloud was missing.
    EXPECT_EQ(editRefusalOf(serviceWith(&recording)->revokeSession(rootByAddress, otherManager)), std::nullopt);
    // The session is ended before the event is written, so the log does not report a revocation
    // that has yet to happen.
    EXPECT_EQ(log, (QStringList{"revoke u4 by r Rana", "event admin_revoked u4 by r Rana"}));
}
