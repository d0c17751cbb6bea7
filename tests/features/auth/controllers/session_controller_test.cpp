/*
 * Runs session controllers for two simulated devices of one user against a shared fake cloud and
 * checks who holds the single active session document. A claim writes that document and a login
 * event. A change made elsewhere then reaches the first device through its listener, a foreground
 * check or its next cold start, and ends in a sign-out or a refusal with a notice. Both devices
 * share one notice store and one hand-driven clock. Because event ids come from the clock's
 * millisecond, tests that read the events advance it between writes.
 */
#include "core/app/cloud_server_side.h"
#include "core/firebase/firebase_bootstrap.h"
#include "features/auth/controllers/session_controller.h"
#include "features/auth/repositories/firestore_session_repository.h"
#include "features/auth/utils/session_rules.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_write_batch.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

// Both paths must agree with the company "c1" given to the path resolver and the user "u1" given
// to the controllers; otherwise the helpers below would read documents that no device writes.
constexpr const char *kControllerSessionPath = "companies/c1/users/u1/active_session/current";
constexpr const char *kControllerEventsPath = "companies/c1/users/u1/session_events";

// One installation: its preferences, firmware names, services and controller.
struct ControllerDevice {
    // The id and the model file are in place before the services that use them are built. The
    // model is written with a trailing newline, as in "XPS 13\n", while the notices expect "XPS
    // 13", so the name must come out trimmed.
    ControllerDevice(std::shared_ptr<CloudDatabase> db, const QString &deviceId, const QByteArray &model)
        : preferences(std::make_shared<MemoryPreferenceBackend>())
    {
        preferences.setString(DeviceIdentityService::kPreferenceKey, deviceId);
        QFile file(dmi.filePath(QStringLiteral("product_name")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(model);
        file.close();
        identity = std::make_unique<DeviceIdentityService>(&preferences);
        // The resolver callback captures the shared pointer by value, which keeps the database
        // alive for as long as the repository does.
        auto repository = std::make_shared<FirestoreSessionRepository>(
            [db] { return FirestorePathResolver(db, QStringLiteral("c1"), QStringLiteral("modular_tank")); });
        controller = std::make_unique<SessionController>(repository, std::make_shared<DeviceContextService>(identity.get(), dmi.path()),
                                                         std::make_shared<SessionIpService>(QString()), &notices);
        // Stands in for the application's sign-out. The callback captures this, so the device must
        // stay at one address while its controller lives; the fixture holds devices by unique_ptr
        // for that.
        controller->setOnRemoteRevocation([this]() -> QCoro::Task<void> {
            ++signOuts;
            // The sign-in controller ends the revocation when its sign-out is done.
            auto releasing = controller->release(false);
            co_await releasing;
            controller->endRemoteRevocation();
        });
    }

    // Members are destroyed in reverse order, so the controller goes first, then the identity
    // service, and the directory and preferences they were given pointers or paths to go last.
    // Keep this order when adding members.
    PreferenceStore preferences;
    QTemporaryDir dmi;
    std::unique_ptr<DeviceIdentityService> identity;
    // This is the process-wide store, so both devices see the same notice. A test that expects a
    // notice on one device must not let the other raise one as well.
    SessionRevocationNoticeStore &notices = SessionRevocationNoticeStore::instance();
    std::unique_ptr<SessionController> controller;
    // Counts runs of the revocation callback. A refused cold start leaves it unchanged, because
    // the refusal is reported by the return value instead.
    int signOuts = 0;
};

class SessionControllerTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        // The application's own access rules: every write the controller makes must pass them.
        reopen(cloudServerSide());
        // Each device takes its reference to the store during construction, so the reset comes
        // before the devices are built, and in TearDown after they are gone.
        SessionRevocationNoticeStore::resetForTests();
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        run(admin->commit(seed));
        signInAs("u1");
        a = std::make_unique<ControllerDevice>(database, "device-a", "ThinkPad X1\n");
        // The second device has its own connection to the same backend but reads the same
        // credentials, so both act as "u1" and differ only in device id and model.
        b = std::make_unique<ControllerDevice>(backend->connect([this] { return credentials; }), "device-b", "XPS 13\n");
    }
    void TearDown() override
    {
        // The controllers hold connections and may be listening, so they are destroyed before the
        // base fixture takes the cloud down.
        a.reset();
        b.reset();
        SessionRevocationNoticeStore::resetForTests();
        CloudDatabaseTest::TearDown();
    }

    // Reads through the admin connection, so the result is what the backend stored and not what a
    // device's own connection believes.
    ActiveSession storedSession() { return ActiveSession::fromMap(run(admin->get(kControllerSessionPath)).data); }
    QStringList eventTypes()
    {
        QStringList types;
        // Renders each event as "type@device", for example "login@device-a", so one string
        // comparison checks both what happened and which device it is about.
        for (const CloudDocumentSnapshot &event : run(admin->query(CloudQuery(kControllerEventsPath))).documents)
            types.append(event.data.value("type").toText() + "@" + event.data.value("deviceId").toText());
        return types;
    }

    std::unique_ptr<ControllerDevice> a;
    std::unique_ptr<ControllerDevice> b;
};

} // namespace

// Covers the path through the listener: A is idle when the document changes under it, and the
// callback, the notice and the unbinding all follow from the snapshot.
TEST_F(SessionControllerTest, AClaimOnAnotherDeviceSignsTheFirstOneOutWithANoticeNamingIt)
{
    run(a->controller->claimAndBind("u1"));
    EXPECT_EQ(storedSession().deviceId, "device-a");
    EXPECT_EQ(storedSession().sessionId, a->controller->sessionId());
    EXPECT_TRUE(a->controller->isListening());
    processEvents();

    clock->advance(1s);
    // B's claim alone: its login event would share the millisecond, and so the id, of A's event.
    const SessionDeviceContext deviceB{"device-b", "XPS 13", "Debian", "1.0.0"};
    run(FirestoreSessionRepository([this] { return FirestorePathResolver(admin, "c1", "modular_tank"); })
            .claimActiveSession(deviceB, std::nullopt, "session-b", "u1"));
    // The snapshot arrives through the event loop, so the test waits for the sign-out instead of
    // checking at once.
    ASSERT_TRUE(waitUntil([&] { return a->signOuts == 1; }));
    const SessionRevocationNotice expected{SessionRevocationReason::OtherDeviceLogin, QStringLiteral("XPS 13"), std::nullopt};
    EXPECT_EQ(a->notices.notice(), expected);
    EXPECT_FALSE(a->controller->boundUid());
    EXPECT_FALSE(a->controller->isListening());
    EXPECT_FALSE(a->controller->isRemoteRevocationInProgress());
    // A's release during its sign-out left B's session alone.
    EXPECT_EQ(storedSession().deviceId, "device-b");
    // The exact list also shows what is absent: release(false) inside the callback logs no logout,
    // and the direct repository claim logs no login for device-b.
    EXPECT_EQ(eventTypes(), QStringList({"login@device-a", "session_revoked@device-a"}));
    EXPECT_EQ(b->signOuts, 0);
}

// A missing document still counts as a login elsewhere, but there is no device name to read from
// it, so the notice carries none.
TEST_F(SessionControllerTest, ADeletedSessionDocumentSignsTheDeviceOutWithoutNamingAnyDevice)
{
    run(a->controller->claimAndBind("u1"));
    processEvents();
    clock->advance(1ms); // events are keyed by their millisecond and never replaced
    run(admin->remove(kControllerSessionPath));
    ASSERT_TRUE(waitUntil([&] { return a->signOuts == 1; }));
    const SessionRevocationNotice expected{SessionRevocationReason::OtherDeviceLogin, std::nullopt, std::nullopt};
    EXPECT_EQ(a->notices.notice(), expected);
    EXPECT_TRUE(eventTypes().contains("session_revoked@device-a"));
    EXPECT_FALSE(run(admin->get(kControllerSessionPath)).exists); // the release found no session to mark
}

// Walks one document through release, a reclaim by the same device, a refused start on another
// device and an admin revocation. Each step depends on the state the previous one stored.
TEST_F(SessionControllerTest, ColdStartAdoptsItsOwnSessionClaimsAReleasedOneAndRefusesAnother)
{
    run(a->controller->claimAndBind("u1"));
    const ActiveSession claimed = storedSession();
    run(a->controller->release(true));
    // Release keeps the document and marks it, which is how a later start can tell a free session
    // from one that is held or deleted.
    EXPECT_TRUE(SessionRules::isReleasedSession(storedSession()));

    clock->advance(1min);
    EXPECT_TRUE(run(a->controller->validateAndBind("u1")));
    const ActiveSession reclaimed = storedSession();
    EXPECT_EQ(reclaimed.deviceId, "device-a");
    // Taking a released session back makes a new session id but keeps the creation time, so
    // createdAt survives a sign-out on the same device.
    EXPECT_NE(reclaimed.sessionId, claimed.sessionId);
    EXPECT_EQ(reclaimed.createdAt, claimed.createdAt);

    // B was not running when A took over: its cold start ends in the notice, with no event.
    const int eventsBefore = eventTypes().size();
    EXPECT_FALSE(run(b->controller->validateAndBind("u1")));
    // The revocation stays in progress because a cold start does not run the sign-out callback,
    // which would have ended it.
    EXPECT_TRUE(b->controller->isRemoteRevocationInProgress());
    const SessionRevocationNotice expected{SessionRevocationReason::OtherDeviceLogin, QStringLiteral("ThinkPad X1"), std::nullopt};
    EXPECT_EQ(b->notices.notice(), expected);
    EXPECT_EQ(eventTypes().size(), eventsBefore);
    EXPECT_EQ(storedSession(), reclaimed);

    // With no callback run, the test releases and ends the revocation by hand, so the next
    // validation starts from a settled controller.
    run(b->controller->release(false));
    b->controller->endRemoteRevocation();
    run(FirestoreSessionRepository([this] { return FirestorePathResolver(admin, "c1", "modular_tank"); })
            .revokeActiveSessionByAdmin("Ayşe", "admin-1", "u1"));
    EXPECT_FALSE(run(b->controller->validateAndBind("u1")));
    const SessionRevocationNotice adminNotice{SessionRevocationReason::AdminRevoked, std::nullopt, std::nullopt};
    EXPECT_EQ(b->notices.notice(), adminNotice);
}

TEST_F(SessionControllerTest, ForegroundWritesAHeartbeatEachTimeAndAnEventEvery900Seconds)
{
    run(a->controller->claimAndBind("u1"));
    const auto foregroundEvents = [&] { return eventTypes().count("foreground@device-a"); };
    // Each step advances the clock by its own minutes, giving foregrounds at 1, 11, 16 and 30
    // minutes. The first logs an event; at 11 only 10 minutes have passed since it, at 16 exactly
    // 15 (900 seconds) have, so a second is logged, and at 30 only 14 have passed since that one.
    const struct {
        std::chrono::minutes after;
        int events;
    } steps[] = {{1min, 1}, {10min, 1}, {5min, 2}, {14min, 2}};
    for (const auto &step : steps) {
        clock->advance(step.after);
        run(a->controller->handleForeground());
        EXPECT_EQ(storedSession().lastSeenAt, clock->nowUtc()) << step.after.count();
        EXPECT_EQ(foregroundEvents(), step.events) << step.after.count();
    }
}

TEST_F(SessionControllerTest, ForegroundKicksWhenAnotherDeviceHoldsTheSessionBeforeTheListenerSaysSo)
{
    run(a->controller->claimAndBind("u1"));
    run(b->controller->claimAndBind("u1"));
    // Before any snapshot reaches A's listener.
    run(a->controller->handleForeground());
    EXPECT_EQ(a->signOuts, 1);
    EXPECT_EQ(a->notices.notice()->deviceName, "XPS 13");
    // The listener now delivers the same takeover late. The count must stay at one, since the
    // foreground check has already handled it.
    processEvents();
    EXPECT_EQ(a->signOuts, 1);
}

TEST_F(SessionControllerTest, AKickDuringAVoluntarySignOutIsIgnored)
{
    run(a->controller->claimAndBind("u1"));
    processEvents();
    // Set before B's claim, so both ways of noticing the takeover, the foreground check and the
    // listener, meet a sign-out already under way.
    a->controller->beginVoluntarySignOut();
    clock->advance(1ms); // events are keyed by their millisecond and never replaced
    run(b->controller->claimAndBind("u1"));
    run(a->controller->handleForeground());
    processEvents();
    // Gives the logout event a millisecond of its own, since an event with an id already used
    // would not be stored.
    clock->advance(1ms);
    EXPECT_EQ(a->signOuts, 0);
    EXPECT_FALSE(a->notices.notice());
    run(a->controller->release(true));
    a->controller->endVoluntarySignOut();
    // The logout is logged, and B's session stays B's.
    EXPECT_EQ(storedSession().deviceId, "device-b");
    EXPECT_TRUE(eventTypes().contains("logout@device-a"));
    EXPECT_FALSE(a->controller->boundUid());
}

TEST_F(SessionControllerTest, OnceBoundAReturnToTheForegroundWritesTheHeartbeat)
{
    // Binding twice is allowed, and it may come before any user has claimed a session.
    a->controller->bind();
    a->controller->bind();
    EXPECT_TRUE(a->controller->isBound());
    run(a->controller->claimAndBind("u1"));
    clock->advance(1min);
    // Emits the signal directly, so the test needs no window and no real change of focus.
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
    ASSERT_TRUE(waitUntil([&] { return eventTypes().count("foreground@device-a") == 1; }));
    // The heartbeat and the event are separate writes, so each is waited for on its own.
    EXPECT_TRUE(waitUntil([&] { return storedSession().lastSeenAt == clock->nowUtc(); }));
    processEvents();
    EXPECT_EQ(eventTypes().count("foreground@device-a"), 1);
}

// Null services are the local-only mode: every call completes, and validation returns true so that
// a missing cloud never blocks a sign-in.
TEST(SessionControllerLocalOnlyTest, WithoutTheCloudNothingIsClaimed)
{
    SessionController controller(nullptr, nullptr, nullptr);
    run(controller.claimAndBind("u1"));
    EXPECT_TRUE(run(controller.validateAndBind("u1")));
    run(controller.release(true));
    EXPECT_FALSE(controller.boundUid());
    EXPECT_FALSE(controller.isListening());
}

TEST(SessionControllerInstanceTest, TheProcessWideControllerIsOneAndLocalOnlyWithoutTheCloud)
{
    FirebaseBootstrap::resetForTests();
    // The instance is dropped before the test so that it is built in the reset bootstrap state,
    // and again afterwards so that later tests do not inherit it.
    SessionController::resetInstanceForTests();
    SessionController &controller = SessionController::instance();
    EXPECT_EQ(&controller, &SessionController::instance());
    run(controller.claimAndBind("u1"));
    EXPECT_FALSE(controller.boundUid());
    SessionController::resetInstanceForTests();
}
