/*
 * Tests how restore credentials are registered, used for sign-in and forgotten, with a scripted
 * backend for the server functions and a message handler for the platform side. A registration
 * asks the backend for a challenge, has the platform create a credential, completes it at the
 * backend and then stores a synced flag and the user's ID in the preferences. Those two keys
 * decide whether a later sync does any work. Failures are expected to end as a log line and not as
 * an exception, so several tests capture the debug log.
 */
#include "core/firebase/firebase_bootstrap.h"
#include "features/auth/services/auth_keychain_recovery.h"
#include "features/auth/services/auth_service.h"
#include "features/auth/services/restore_credentials_backend.h"
#include "features/auth/services/restore_credentials_service.h"
#include "platform/clock/clock.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/coroutines.h"
#include "support/debug_log_capture.h"
#include "support/virtual_time_test.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// The four functions, answering as the test sets them and counting calls.
class ScriptedRestoreBackend : public RestoreCredentialsBackend {
public:
    CloudMap beginAnswer{{QStringLiteral("challengeId"), CloudValue(QStringLiteral("ch-1"))},
                         {QStringLiteral("optionsJson"), CloudValue(QStringLiteral("{}"))}};
    // One counter for all four functions, so a full registration adds 2: one to begin and one to
    // complete.
    int calls = 0;

    QCoro::Task<RestoreCredentialChallenge> beginRegistration(QString, QString, QString) override
    {
        ++calls;
        // The map goes through challengeFrom on each call, so a test can spoil beginAnswer and get
        // the validation error from inside the coroutine, as a failed call would give it.
        co_return challengeFrom(beginAnswer);
    }
    QCoro::Task<void> completeRegistration(QString, QString, QString) override
    {
        ++calls;
        co_return;
    }
    QCoro::Task<RestoreCredentialChallenge> beginSignIn(QString) override
    {
        ++calls;
        co_return challengeFrom(beginAnswer);
    }
    QCoro::Task<QString> completeSignIn(QString, QString, QString) override
    {
        ++calls;
        co_return QStringLiteral("token");
    }
};

class RestoreCredentialsServiceTest : public test::VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        // The support check needs the cloud flag; a start that succeeds without a database file.
        FirebaseBootstrap::resetForTests();
        test::run(FirebaseBootstrap::initialize([]() -> QCoro::Task<bool> { co_return true; }));
        messenger.setHandler(RestoreCredentialsService::kChannelName, [this](const MethodCall &call) {
            // Recorded before the method is looked at, so an empty list proves that the platform
            // was not contacted at all.
            channelCalls << call.method;
            if (call.method == QLatin1String("isSupported"))
                return MethodResult::success(true);
            if (call.method == QLatin1String("getApkKeyHashOrigin"))
                return MethodResult::success(QStringLiteral("android:apk-key-hash:abc"));
            // Read at call time, so a test can change createAnswer between two syncs on the same
            // service.
            if (call.method == QLatin1String("createRestoreCredential"))
                return createAnswer;
            return MethodResult::success(QStringLiteral("{}"));
        });
    }
    void TearDown() override
    {
        // The bootstrap state is shared by the whole process; resetting it keeps the cloud flag
        // from leaking into the next test.
        FirebaseBootstrap::resetForTests();
        VirtualTimeTest::TearDown();
    }

    // The service gets pointers to fixture members, so it must not outlive the test. Each call
    // starts a new service on the same preferences.
    RestoreCredentialsService make(bool enabled)
    {
        return RestoreCredentialsService(enabled, &auth, backend, &preferences, messenger);
    }

    BinaryMessenger messenger;
    // Members are initialised in the order of declaration: recovery needs the messenger, and auth
    // needs recovery. With recovery off and a null cloud pointer, auth itself sends nothing to the
    // platform.
    AuthKeychainRecovery recovery{false, messenger};
    AuthService auth{nullptr, recovery, Clock::instance()};
    ScriptedRestoreBackend backend;
    PreferenceStore preferences{std::make_shared<MemoryPreferenceBackend>()};
    QStringList channelCalls;
    MethodResult createAnswer = MethodResult::success(QStringLiteral("{\"id\":1}"));
};

TEST_F(RestoreCredentialsServiceTest, OnTheDesktopOnlyTheTwoKeysAreForgotten)
{
    // The keys are set first, so that their absence at the end is the work of
    // clearRestoreCredential. The sync for u2 in between must not reach the backend or the channel
    // either.
    preferences.setBool(RestoreCredentialsService::kSyncedKey, true);
    preferences.setString(RestoreCredentialsService::kSyncedUidKey, QStringLiteral("u1"));
    RestoreCredentialsService desktop = make(false);
    EXPECT_FALSE(test::run(desktop.isSupported()));
    EXPECT_FALSE(test::run(desktop.tryRestoreSignIn()));
    test::run(desktop.ensureRestoreCredentialSynced(QStringLiteral("u2"), QStringLiteral("Ayşe"), QStringLiteral("a@example.com")));
    test::run(desktop.clearRestoreCredential());
    EXPECT_FALSE(preferences.containsKey(RestoreCredentialsService::kSyncedKey));
    EXPECT_FALSE(preferences.containsKey(RestoreCredentialsService::kSyncedUidKey));
    EXPECT_TRUE(channelCalls.isEmpty()) << channelCalls.join(',').toStdString();
    EXPECT_EQ(backend.calls, 0);
}

TEST_F(RestoreCredentialsServiceTest, AnInvalidChallengeTurnsTheRestoreSignInIntoFalse)
{
    // This replaces the default "ch-1" with an empty ID, which challengeFrom rejects; the service
    // turns that exception into false and one log line.
    backend.beginAnswer.insert(QStringLiteral("challengeId"), CloudValue(QString()));
    RestoreCredentialsService enabled = make(true);
    test::DebugLogCapture log;
    EXPECT_FALSE(test::run(enabled.tryRestoreSignIn()));
    // An assertion, because first() below needs a line to exist.
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_EQ(log.lines().first(), QStringLiteral("Restore credential sign-in skipped: RestoreCredentialsBackendException: ")
                                       + RestoreCredentialsBackendException::kInvalidOptions);
}

TEST_F(RestoreCredentialsServiceTest, RegistrationMarksSyncedOnceAndSkipsTheBackendAfterwards)
{
    RestoreCredentialsService enabled = make(true);
    test::run(enabled.ensureRestoreCredentialSynced(QStringLiteral("u1"), QStringLiteral("Ayşe"), QStringLiteral("a@example.com")));
    EXPECT_EQ(backend.calls, 2);
    EXPECT_EQ(preferences.getBool(RestoreCredentialsService::kSyncedKey), true);
    EXPECT_EQ(preferences.getString(RestoreCredentialsService::kSyncedUidKey), QStringLiteral("u1"));
    test::run(enabled.ensureRestoreCredentialSynced(QStringLiteral("u1"), QStringLiteral("Ayşe"), QStringLiteral("a@example.com")));
    // Still 2: the stored user is u1 again, so the second sync stops before the backend.
    EXPECT_EQ(backend.calls, 2);

    // A credential that the platform already holds counts as synced; other errors only log.
    createAnswer = MethodResult::error(QStringLiteral("already_exists"), QStringLiteral("exists"));
    // u2 differs from the stored u1, so the sync runs again, this time with an empty display name.
    // The stored ID moving to u2 shows that the platform error was accepted as success.
    test::run(enabled.ensureRestoreCredentialSynced(QStringLiteral("u2"), QString(), QStringLiteral("b@example.com")));
    EXPECT_EQ(preferences.getString(RestoreCredentialsService::kSyncedUidKey), QStringLiteral("u2"));
    createAnswer = MethodResult::error(QStringLiteral("cancelled"), QStringLiteral("user cancelled"));
    // The capture starts here, so the single expected line can only come from the sync for u3.
    test::DebugLogCapture log;
    test::run(enabled.ensureRestoreCredentialSynced(QStringLiteral("u3"), QString(), QStringLiteral("c@example.com")));
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("Restore credential sync skipped: user cancelled")});
    // The failed sync leaves the stored ID at u2, so u3 is not taken for synced and a later call
    // can try again.
    EXPECT_EQ(preferences.getString(RestoreCredentialsService::kSyncedUidKey), QStringLiteral("u2"));
}

} // namespace
