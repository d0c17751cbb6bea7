/*
 * Runs password sign-in, account operations and password reset against an embedded auth backend
 * whose database and mail outbox live in a temporary directory. The fixture creates one account,
 * signs it out, and keeps a pointer to the secure storage that auth uses, so a test can make
 * storage fail underneath the service. A message handler plays the host that clears the keychain
 * and may bring the storage back to work, which decides whether a second sign-in attempt can
 * succeed. Reset codes are read back from the mail written to disk. Cases without a cloud or with
 * recovery switched off build their own objects.
 */
#include "features/auth/models/auth_exceptions.h"
#include "features/auth/services/auth_keychain_recovery.h"
#include "features/auth/services/auth_service.h"
#include "platform/clock/clock.h"
#include "platform/cloud/auth/auth_account_store.h"
#include "platform/cloud/auth/auth_action_link.h"
#include "platform/cloud/auth/auth_exception.h"
#include "platform/cloud/auth/cloud_auth.h"
#include "platform/cloud/auth/embedded_auth_backend.h"
#include "platform/mail/outbox_mail_transport.h"
#include "platform/secure_storage/memory_secure_storage.h"
#include "support/coded_outcome.h"
#include "support/virtual_time_test.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

const QString kServicePassword = QStringLiteral("correct horse 7");
const QString kServiceEmail = QStringLiteral("ayse@example.com");

class AuthServiceTest : public test::VirtualTimeTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before Clock::instance() is asked for below, and torn down
        // only after the service and auth are gone.
        VirtualTimeTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The fixture keeps this pointer and hands the same object to auth, so a later setMode
        // changes what auth meets when it reads or writes its session.
        storage = std::make_shared<MemorySecureStorage>();
        auto store = std::make_shared<AuthAccountStore>(dir.filePath(QStringLiteral("cloud.sqlite")), PasswordHasher::minimumLimits());
        auto backend = std::make_shared<EmbeddedAuthBackend>(
            store, std::make_shared<OutboxMailTransport>(dir.filePath(QStringLiteral("outbox"))), QStringLiteral("Q <q@example.com>"));
        auth = std::make_unique<CloudAuth>(QString::fromLatin1(CloudAuth::kDefaultAppName), backend, storage);
        recovery = std::make_unique<AuthKeychainRecovery>(true, messenger);
        // auth.get() passes no ownership, so auth has to outlive the service; TearDown therefore
        // resets the service first.
        service = std::make_unique<AuthService>(auth.get(), *recovery, Clock::instance());
        // The account is made through auth directly, so the service has done nothing yet when a
        // test body starts, and the sign-out leaves only the stored account behind.
        test::run(auth->createUserWithEmailAndPassword(kServiceEmail, kServicePassword));
        test::run(auth->signOut());
    }
    void TearDown() override
    {
        service.reset();
        auth.reset();
        VirtualTimeTest::TearDown();
    }

    // The host's side of the keychain channel: counts calls and answers as told.
    void installHost(MethodResult answer, bool repairsStorage)
    {
        // The answer and the flag are copied into the handler, which stays registered after this
        // function returns; the counter and the storage are reached through the fixture.
        messenger.setHandler(AuthKeychainRecovery::kChannelName, [this, answer, repairsStorage](const MethodCall &call) {
            EXPECT_EQ(call.method, AuthKeychainRecovery::kClearMethod);
            ++hostCalls;
            // The repair happens whatever the answer is. When the host repairs the storage but
            // replies with an error, a retry would succeed, so a remaining keychain error shows
            // that no retry was made.
            if (repairsStorage)
                storage->setMode(MemorySecureStorage::Mode::Keyring);
            return answer;
        });
    }

    QTemporaryDir dir;
    BinaryMessenger messenger;
    std::shared_ptr<MemorySecureStorage> storage;
    std::unique_ptr<CloudAuth> auth;
    std::unique_ptr<AuthKeychainRecovery> recovery;
    std::unique_ptr<AuthService> service;
    int hostCalls = 0;
};

TEST_F(AuthServiceTest, KeychainRecoveryClearsOnceAndRetriesOnce)
{
    // One row of the table. Without a host, the answer and the repair flag are not used.
    struct Case {
        const char *name;
        bool hasHost;
        MethodResult hostAnswer;
        bool hostRepairs;
        QString password;
        QString expectedCode; // empty: signed in
        int expectedHostCalls;
    };
    // The last row is the opposite of the failing host: the reply is a success but storage keeps
    // failing, so the retry runs into the same error, and a count of 1 shows that the host is not
    // asked a second time.
    const Case cases[] = {
        {"host clears, retry succeeds", true, MethodResult::success(true), true, kServicePassword, QString(), 1},
        // The host's boolean is not looked at: any normal reply allows the retry.
        {"host answers false, retry succeeds", true, MethodResult::success(false), true, kServicePassword, QString(), 1},
        {"host fails: first error, no retry", true, MethodResult::error(QStringLiteral("io")), true, kServicePassword,
         QString::fromLatin1(AuthException::kKeychainError), 1},
        {"no host: first error, no retry", false, MethodResult(), false, kServicePassword,
         QString::fromLatin1(AuthException::kKeychainError), 0},
        {"retry fails again: its error, host called once", true, MethodResult::success(true), false, kServicePassword,
         QString::fromLatin1(AuthException::kKeychainError), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hostCalls = 0;
        // An empty handler removes the one from the previous row; otherwise the row without a host
        // would still reach the host of the row before it.
        messenger.setHandler(AuthKeychainRecovery::kChannelName, {});
        if (c.hasHost)
            installHost(c.hostAnswer, c.hostRepairs);
        // This is set again for each row, because a repairing host has put the storage back into
        // Keyring mode. It comes after SetUp has created the account, which needs working storage.
        storage->setMode(MemorySecureStorage::Mode::Failing);
        // The two leading spaces must not keep the address from matching the stored account.
        const auto outcome = test::outcomeOf(service->signInWithEmailAndPassword(QStringLiteral("  ") + kServiceEmail, c.password));
        EXPECT_EQ(outcome.code, c.expectedCode);
        EXPECT_EQ(hostCalls, c.expectedHostCalls);
        EXPECT_EQ(auth->isSignedIn(), c.expectedCode.isEmpty());
        // The next row must start signed out. The row without a host and the last row get here
        // with storage still failing, so signing out has to finish without throwing even then.
        test::run(service->signOut());
    }
}

TEST_F(AuthServiceTest, OtherSignInErrorsPassUnchangedWithoutTheHost)
{
    // This host would answer and repair, so a count of zero means the wrong password was never
    // treated as a keychain problem.
    installHost(MethodResult::success(true), true);
    EXPECT_EQ(test::codeOf(service->signInWithEmailAndPassword(kServiceEmail, QStringLiteral("wrong one 9"))),
              QString::fromLatin1(AuthException::kWrongPassword));
    EXPECT_EQ(hostCalls, 0);
}

TEST_F(AuthServiceTest, AccountOperationsNeedASignedInAccount)
{
    // Gives true only for the missing-session exception. A task that completes gives false, and
    // another exception leaves the lambda and fails the test.
    const auto missing = [](QCoro::Task<void> task) {
        try {
            test::run(std::move(task));
        } catch (const AuthSessionMissingException &) {
            return true;
        }
        return false;
    };
    // The password must really stay unchanged here, since the sign-in below still uses the
    // original one.
    EXPECT_TRUE(missing(service->updatePassword(QStringLiteral("another one 8"))));
    EXPECT_TRUE(missing(service->sendEmailVerification()));
    EXPECT_TRUE(missing(service->reauthenticateWithPassword(kServiceEmail, kServicePassword)));
    // Nothing to reload without an account.
    test::run(service->reloadCurrentUser());

    test::run(service->signInWithEmailAndPassword(kServiceEmail, kServicePassword));
    // Spaces on both sides of the address are accepted for reauthentication too.
    test::run(service->reauthenticateWithPassword(QStringLiteral(" ") + kServiceEmail + QStringLiteral(" "), kServicePassword));
    test::run(service->updatePassword(QStringLiteral("another one 8")));
    test::run(service->reloadCurrentUser());
    EXPECT_EQ(service->currentFirebaseUser()->email, kServiceEmail);
}

// A null auth pointer is how the service is told that there is no cloud. Reading the user, signing
// out, reloading and restoring then end quietly, while both password reset steps throw, so the
// caller can tell that no reset took place.
TEST(AuthServiceLocalOnlyTest, WithoutTheCloudNothingReachesThePlatform)
{
    BinaryMessenger messenger;
    AuthKeychainRecovery recovery(true, messenger);
    AuthService service(nullptr, recovery, Clock::instance());
    EXPECT_FALSE(service.currentFirebaseUser());
    EXPECT_FALSE(service.isCurrentUserEmailVerified());
    test::run(service.signOut());
    test::run(service.reloadCurrentUser());
    test::run(service.restoreSession());
    EXPECT_THROW(test::run(service.sendPasswordResetEmail(kServiceEmail)), PasswordResetUnavailableException);
    EXPECT_THROW(test::run(service.confirmPasswordReset(QStringLiteral("code"), kServicePassword)), PasswordResetUnavailableException);
}

// The code of the last mailed reset link, read from the outbox as the user would open it.
QString lastMailedResetCode(const QString &outboxPath)
{
    QDir outbox(outboxPath);
    // QDir::Time sorts by modification time with the newest first, so first() is the latest mail.
    const QFileInfoList mails = outbox.entryInfoList({QStringLiteral("*.eml")}, QDir::Files, QDir::Time);
    if (mails.isEmpty())
        return {};
    QFile file(mails.first().filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The match runs from the scheme up to the next white space. Without a match captured(0) is
    // empty, and the parser is given an empty string.
    static const QRegularExpression pattern(QStringLiteral(R"(quorvalin://auth/action\?\S+)"));
    const std::optional<AuthActionLink> link = AuthActionLink::parse(pattern.match(QString::fromUtf8(file.readAll())).captured(0));
    // No mail, an unreadable file and an unparsable link all end as an empty string, which the
    // caller has to check.
    return link ? link->oobCode : QString();
}

TEST_F(AuthServiceTest, AResetCodeSetsTheNewPasswordOnceAndTheOldOneStopsWorking)
{
    test::run(service->sendPasswordResetEmail(QStringLiteral("  ") + kServiceEmail));
    const QString code = lastMailedResetCode(dir.filePath(QStringLiteral("outbox")));
    // An assertion rather than an expectation, because nothing after it means anything without a
    // code.
    ASSERT_FALSE(code.isEmpty());
    const QString newPassword = QStringLiteral("battery staple 9");
    test::run(service->confirmPasswordReset(code, newPassword));

    EXPECT_EQ(test::codeOf(service->signInWithEmailAndPassword(kServiceEmail, kServicePassword)).toStdString(),
              AuthException::kWrongPassword);
    EXPECT_EQ(test::run(service->signInWithEmailAndPassword(kServiceEmail, newPassword)).email, kServiceEmail);
    // A used code changes nothing.
    EXPECT_EQ(test::codeOf(service->confirmPasswordReset(code, kServicePassword)).toStdString(), AuthException::kInvalidActionCode);
    // A code that was never issued gives the same error as one already used.
    EXPECT_EQ(test::codeOf(service->confirmPasswordReset(QStringLiteral("unknown"), kServicePassword)).toStdString(),
              AuthException::kInvalidActionCode);
}

TEST(AuthKeychainRecoveryClientTest, SwitchedOffItNeverCallsTheHost)
{
    BinaryMessenger messenger;
    int calls = 0;
    messenger.setHandler(AuthKeychainRecovery::kChannelName, [&](const MethodCall &) {
        ++calls;
        return MethodResult::success(true);
    });
    AuthKeychainRecovery off(false, messenger);
    // The handler would have replied with success, so false together with zero calls shows that
    // the switch is checked before the channel is used.
    EXPECT_FALSE(test::run(off.recover()));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(AuthKeychainRecovery::isKeychainError(std::make_exception_ptr(AuthException(AuthException::kKeychainError))));
    EXPECT_FALSE(AuthKeychainRecovery::isKeychainError(std::make_exception_ptr(AuthException(AuthException::kWrongPassword))));
    // The text equals the keychain code, but the type is not AuthException, so the message alone
    // is not enough to count.
    EXPECT_FALSE(AuthKeychainRecovery::isKeychainError(std::make_exception_ptr(std::runtime_error("keychain-error"))));
}

} // namespace
