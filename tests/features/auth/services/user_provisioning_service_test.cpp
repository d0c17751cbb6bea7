/*
 * Checks that an administrator can create accounts without losing their own session. The service
 * makes the account on a second, named CloudAuth instance, runs the caller's records step while
 * that instance is signed in as the new user, then signs it out; if the step fails, the account is
 * gone again. The fixture configures CloudAuth on a temporary database and starts the bootstrap
 * before each test, and RecordsCommit plays the caller's step and notes what it saw. Two plain
 * tests without the fixture cover the refusal when the cloud is not started and the status
 * reporter's listener.
 */
#include "core/firebase/firebase_bootstrap.h"
#include "features/auth/services/auth_gate_status_reporter.h"
#include "features/auth/services/user_provisioning_service.h"
#include "platform/cloud/auth/auth_exception.h"
#include "platform/cloud/auth/cloud_auth.h"
#include "platform/cloud/auth/cloud_auth_options.h"
#include "platform/secure_storage/memory_secure_storage.h"
#include "support/coded_outcome.h"
#include "support/virtual_time_test.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

const QString kProvisioningPassword = QStringLiteral("temporary 12345");

class UserProvisioningServiceTest : public test::VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        CloudAuthOptions options;
        options.databasePath = dir.filePath(QStringLiteral("cloud.sqlite"));
        options.hashLimits = PasswordHasher::minimumLimits();
        options.secureStorage = std::make_shared<MemorySecureStorage>();
        options.mailTransport = nullptr;
        // The options have to be in place before anything asks for an instance, and they are moved
        // from here, so they cannot be used afterwards.
        CloudAuth::configure(std::move(options));
        // The bootstrap state is shared by the whole process. Resetting it first makes the
        // initialisation below run for this test and not rest on an earlier one.
        FirebaseBootstrap::resetForTests();
        test::run(FirebaseBootstrap::initialize([]() -> QCoro::Task<bool> { co_return true; }));
    }
    void TearDown() override
    {
        // The instances are let go while the temporary directory still exists; the directory is
        // removed later, when the fixture object is destroyed.
        FirebaseBootstrap::resetForTests();
        CloudAuth::resetInstances();
        VirtualTimeTest::TearDown();
    }

    // Each test gets its own fixture object and so an empty directory, which is why the tests can
    // reuse the same addresses.
    QTemporaryDir dir;
};

// The records' commit as the user form gives it: it sees the secondary instance signed in as the
// new account, and fails when told to.
struct RecordsCommit {
    QStringList committedUids;
    // Filled on each call, even one that fails, while committedUids grows only after a commit that
    // succeeds.
    QStringList signedInAs;
    bool fail = false;

    std::function<QCoro::Task<void>(QString)> step()
    {
        // The lambda keeps a pointer to this object, so the RecordsCommit must outlive the task
        // that runs the step.
        return [this](QString uid) { return commit(std::move(uid)); };
    }
    // The uid is taken by value so that the coroutine frame owns it if the task runs later than
    // the call.
    QCoro::Task<void> commit(QString uid)
    {
        signedInAs.append(CloudAuth::instanceFor(UserProvisioningService::kSecondaryAppName).uid());
        if (fail)
            throw AuthException(QStringLiteral("unavailable"));
        committedUids.append(uid);
        // There is nothing to await, so this statement is what makes the function a coroutine.
        co_return;
    }
};

TEST_F(UserProvisioningServiceTest, AccountsAreMadeOnTheSecondInstanceWithTheirRecordsAndTheAdministratorStaysSignedIn)
{
    CloudAuth &admin = CloudAuth::instance();
    const AuthUser administrator = test::run(admin.createUserWithEmailAndPassword(QStringLiteral("admin@example.com"), kProvisioningPassword));
    UserProvisioningService &provisioning = UserProvisioningService::instance();
    RecordsCommit records;

    // The blanks around the address are deliberate: the sign-in further down uses it without them.
    const QString first = test::run(provisioning.createMember(QStringLiteral(" new1@example.com "), kProvisioningPassword, records.step()));
    CloudAuth &secondary = CloudAuth::instanceFor(UserProvisioningService::kSecondaryAppName);
    const QString second = test::run(provisioning.createMember(QStringLiteral("new2@example.com"), kProvisioningPassword, records.step()));
    EXPECT_FALSE(first.isEmpty());
    EXPECT_NE(first, second);
    // The records were written while the instance was still the new account.
    EXPECT_EQ(records.committedUids, (QStringList{first, second}));
    // Equal lists mean that at each commit the second instance was signed in as exactly the
    // account being recorded.
    EXPECT_EQ(records.signedInAs, (QStringList{first, second}));
    // The same secondary instance both times, signed out after each.
    EXPECT_EQ(&CloudAuth::instanceFor(UserProvisioningService::kSecondaryAppName), &secondary);
    EXPECT_FALSE(secondary.isSignedIn());
    // The administrator's own instance must still hold the uid it had before the two accounts were
    // made.
    EXPECT_EQ(admin.uid(), administrator.uid);

    // The new account signs in with the trimmed address.
    test::run(secondary.signInWithEmailAndPassword(QStringLiteral("new1@example.com"), kProvisioningPassword));
    EXPECT_EQ(secondary.uid(), first);
    // Signed out by hand, so that the check after the refused duplicate starts from a signed-out
    // instance.
    test::run(secondary.signOut());

    EXPECT_EQ(test::codeOf(provisioning.createMember(QStringLiteral("new2@example.com"), kProvisioningPassword, records.step())),
              QString::fromLatin1(AuthException::kEmailAlreadyInUse));
    EXPECT_EQ(records.committedUids.size(), 2) << "no records for an account that was not made";
    EXPECT_FALSE(secondary.isSignedIn());
    EXPECT_EQ(admin.uid(), administrator.uid);
}

TEST_F(UserProvisioningServiceTest, RecordsThatFailLeaveNoAccountAndTheSameAddressWorksOnRetry)
{
    CloudAuth &admin = CloudAuth::instance();
    const AuthUser administrator = test::run(admin.createUserWithEmailAndPassword(QStringLiteral("admin@example.com"), kProvisioningPassword));
    UserProvisioningService &provisioning = UserProvisioningService::instance();
    RecordsCommit records;
    records.fail = true;

    // The step's own error code has to reach the caller, not one from the clean-up that follows
    // it.
    EXPECT_EQ(test::codeOf(provisioning.createMember(QStringLiteral("new@example.com"), kProvisioningPassword, records.step())),
              QStringLiteral("unavailable"))
        << "the records' failure is the one reported";
    CloudAuth &secondary = CloudAuth::instanceFor(UserProvisioningService::kSecondaryAppName);
    EXPECT_FALSE(secondary.isSignedIn());
    // Being signed out would not prove that the account was removed. A refused sign-in with "user
    // not found" does.
    EXPECT_EQ(test::codeOf(secondary.signInWithEmailAndPassword(QStringLiteral("new@example.com"), kProvisioningPassword)),
              QString::fromLatin1(AuthException::kUserNotFound));

    records.fail = false;
    // A leftover account would make this second attempt fail with "email already in use", as the
    // duplicate does in the test above.
    const QString uid = test::run(provisioning.createMember(QStringLiteral("new@example.com"), kProvisioningPassword, records.step()));
    EXPECT_EQ(records.committedUids, QStringList{uid});
    EXPECT_EQ(admin.uid(), administrator.uid);
}

TEST(UserProvisioningLocalOnlyTest, WithoutTheCloudItRefuses)
{
    // With the bootstrap reset and not started again, createMember must throw before it calls the
    // records step, so the uid list stays empty.
    FirebaseBootstrap::resetForTests();
    RecordsCommit records;
    EXPECT_THROW(test::run(UserProvisioningService::instance().createMember(QStringLiteral("a@example.com"), kProvisioningPassword, records.step())),
                 UserProvisioningUnavailableException);
    EXPECT_TRUE(records.committedUids.isEmpty());
}

TEST(AuthGateStatusReporterTest, KeysReachTheListenerOnlyWhileOneIsSet)
{
    AuthGateStatusReporter::report(AuthGateStatusReporter::kCheckingSession);
    QStringList keys;
    AuthGateStatusReporter::setListener([&](const QString &key) { keys << key; });
    AuthGateStatusReporter::report(AuthGateStatusReporter::kVerifyingSession);
    // An empty function removes the listener. This also has to happen before the test ends,
    // because the lambda refers to the local list.
    AuthGateStatusReporter::setListener({});
    AuthGateStatusReporter::report(AuthGateStatusReporter::kLoadingUserProfile);
    EXPECT_EQ(keys, QStringList{QStringLiteral("auth_gate_verifying_session")});
}

} // namespace
