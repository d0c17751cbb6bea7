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
        CloudAuth::configure(std::move(options));
        FirebaseBootstrap::resetForTests();
        test::run(FirebaseBootstrap::initialize([]() -> QCoro::Task<bool> { co_return true; }));
    }
    void TearDown() override
    {
        FirebaseBootstrap::resetForTests();
        CloudAuth::resetInstances();
        VirtualTimeTest::TearDown();
    }

    QTemporaryDir dir;
};

TEST_F(UserProvisioningServiceTest, AccountsAreMadeOnTheSecondInstanceAndTheAdministratorStaysSignedIn)
{
    CloudAuth &admin = CloudAuth::instance();
    const AuthUser administrator = test::run(admin.createUserWithEmailAndPassword(QStringLiteral("admin@example.com"), kProvisioningPassword));

    const QString first = test::run(UserProvisioningService::instance().createAuthAccount(QStringLiteral(" new1@example.com "), kProvisioningPassword));
    CloudAuth &secondary = CloudAuth::instanceFor(UserProvisioningService::kSecondaryAppName);
    const QString second = test::run(UserProvisioningService::instance().createAuthAccount(QStringLiteral("new2@example.com"), kProvisioningPassword));
    EXPECT_FALSE(first.isEmpty());
    EXPECT_NE(first, second);
    // The same secondary instance both times, signed out after each.
    EXPECT_EQ(&CloudAuth::instanceFor(UserProvisioningService::kSecondaryAppName), &secondary);
    EXPECT_FALSE(secondary.isSignedIn());
    EXPECT_EQ(admin.uid(), administrator.uid);

    // The new account signs in with the trimmed address.
    test::run(secondary.signInWithEmailAndPassword(QStringLiteral("new1@example.com"), kProvisioningPassword));
    EXPECT_EQ(secondary.uid(), first);
    test::run(secondary.signOut());

    EXPECT_EQ(test::codeOf(UserProvisioningService::instance().createAuthAccount(QStringLiteral("new2@example.com"), kProvisioningPassword)),
              QString::fromLatin1(AuthException::kEmailAlreadyInUse));
    EXPECT_FALSE(secondary.isSignedIn());
    EXPECT_EQ(admin.uid(), administrator.uid);
}

TEST(UserProvisioningLocalOnlyTest, WithoutTheCloudItRefuses)
{
    FirebaseBootstrap::resetForTests();
    EXPECT_THROW(test::run(UserProvisioningService::instance().createAuthAccount(QStringLiteral("a@example.com"), kProvisioningPassword)),
                 UserProvisioningUnavailableException);
}

TEST(AuthGateStatusReporterTest, KeysReachTheListenerOnlyWhileOneIsSet)
{
    AuthGateStatusReporter::report(AuthGateStatusReporter::kCheckingSession);
    QStringList keys;
    AuthGateStatusReporter::setListener([&](const QString &key) { keys << key; });
    AuthGateStatusReporter::report(AuthGateStatusReporter::kVerifyingSession);
    AuthGateStatusReporter::setListener({});
    AuthGateStatusReporter::report(AuthGateStatusReporter::kLoadingUserProfile);
    EXPECT_EQ(keys, QStringList{QStringLiteral("auth_gate_verifying_session")});
}

} // namespace
