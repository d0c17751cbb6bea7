/*
 * Checks which session token each CloudAuth instance sends to its backend. A recording wrapper
 * sits between the clients and a real EmbeddedAuthBackend, so calls have their true effect while
 * their operation name and token are kept in order. The fixture hands this one wrapper to
 * CloudAuth::configure, and both the default and the provisioning instance then talk through it.
 * The test compares the whole recorded list, so a missing, extra or reordered call with a token
 * fails as well as a wrong token.
 */
#include "platform/cloud/auth/auth_account_store.h"
#include "platform/cloud/auth/auth_exception.h"
#include "platform/cloud/auth/cloud_auth.h"
#include "platform/cloud/auth/embedded_auth_backend.h"
#include "platform/mail/outbox_mail_transport.h"
#include "platform/secure_storage/memory_secure_storage.h"
#include "support/coded_outcome.h"
#include "support/coroutines.h"
#include "support/virtual_time_test.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace quorvalin;

namespace {

const QString kClientPassword = QStringLiteral("client secret 3");

// Passes every call on to the embedded backend and notes which session token it came with.
class RecordingAuthBackend : public AuthBackend {
public:
    explicit RecordingAuthBackend(std::shared_ptr<AuthBackend> inner) : m_inner(std::move(inner)) {}

    // Filled in call order. A test clears it to leave out the calls made during its own setup.
    std::vector<std::pair<QString, QString>> presented; // operation, session token

    QCoro::Task<AuthSignIn> createAccount(QString email, QString password) override
    {
        // Calls that take no token are forwarded without a note, so they do not show up in
        // presented.
        return m_inner->createAccount(email, password);
    }
    QCoro::Task<AuthSignIn> signIn(QString email, QString password) override { return m_inner->signIn(email, password); }
    QCoro::Task<std::optional<AuthSessionRecord>> session(QString token) override
    {
        // note() runs while the argument is built, and this method is a plain function rather than
        // a coroutine. The call is therefore recorded as soon as it is made, even if the inner
        // backend later fails it.
        return m_inner->session(note("session", token));
    }
    QCoro::Task<void> endSession(QString token) override { return m_inner->endSession(note("endSession", token)); }
    QCoro::Task<AuthUser> reload(QString token) override { return m_inner->reload(note("reload", token)); }
    QCoro::Task<AuthSessionRecord> reauthenticate(QString token, QString email, QString password) override
    {
        return m_inner->reauthenticate(note("reauthenticate", token), email, password);
    }
    QCoro::Task<void> updatePassword(QString token, QString newPassword) override
    {
        return m_inner->updatePassword(note("updatePassword", token), newPassword);
    }
    QCoro::Task<void> deleteAccount(QString token) override { return m_inner->deleteAccount(note("deleteAccount", token)); }
    QCoro::Task<void> sendEmailVerification(QString token) override
    {
        return m_inner->sendEmailVerification(note("sendEmailVerification", token));
    }
    QCoro::Task<void> sendPasswordResetEmail(QString email) override { return m_inner->sendPasswordResetEmail(email); }
    QCoro::Task<AuthActionRecord> checkActionCode(QString code) override { return m_inner->checkActionCode(code); }
    QCoro::Task<AuthActionRecord> applyActionCode(QString code) override { return m_inner->applyActionCode(code); }
    QCoro::Task<AuthActionRecord> confirmPasswordReset(QString code, QString newPassword) override
    {
        return m_inner->confirmPasswordReset(code, newPassword);
    }

private:
    // Returns the token unchanged, so that recording fits inside the forwarded call's argument
    // list.
    QString note(const char *operation, const QString &token)
    {
        presented.emplace_back(QString::fromLatin1(operation), token);
        return token;
    }

    std::shared_ptr<AuthBackend> m_inner;
};

class CloudAuthClientTest : public test::VirtualTimeTest {
protected:
    void SetUp() override
    {
        // The base class is set up first, before anything that belongs to this fixture is built.
        VirtualTimeTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        auto store = std::make_shared<AuthAccountStore>(dir.filePath(QStringLiteral("cloud.sqlite")), PasswordHasher::minimumLimits());
        auto outbox = std::make_shared<OutboxMailTransport>(dir.filePath(QStringLiteral("outbox")));
        backend = std::make_shared<RecordingAuthBackend>(
            std::make_shared<EmbeddedAuthBackend>(store, outbox, QStringLiteral("q@example.com")));
        storage = std::make_shared<MemorySecureStorage>();
        CloudAuthOptions options;
        options.secureStorage = storage;
        // Configuring the wrapper instead of the embedded backend is what makes the calls of every
        // named instance visible.
        options.backend = backend;
        CloudAuth::configure(std::move(options));
    }

    void TearDown() override
    {
        // The instances are process-wide, so they would carry their session and backend into the
        // next test if they were not dropped here.
        CloudAuth::resetInstances();
        VirtualTimeTest::TearDown();
    }

    QTemporaryDir dir;
    std::shared_ptr<RecordingAuthBackend> backend;
    std::shared_ptr<MemorySecureStorage> storage;
};

TEST_F(CloudAuthClientTest, everyInstanceAsksTheConfiguredBackendWithItsOwnSessionToken)
{
    CloudAuth &main = CloudAuth::instance();
    // The provisioning instance shares the backend but keeps credentials of its own, so two
    // accounts can be signed in side by side.
    CloudAuth &provisioning = CloudAuth::instanceFor(QString::fromLatin1(CloudAuth::kProvisioningAppName));
    EXPECT_EQ(&main.backend(), backend.get());
    EXPECT_EQ(&provisioning.backend(), backend.get());
    EXPECT_TRUE(main.credentials().isEmpty());

    test::run(main.createUserWithEmailAndPassword(QStringLiteral("main@example.com"), kClientPassword));
    const QString mainToken = main.credentials().sessionToken;
    // The default instance also writes its token to secure storage, and it must be the very token
    // it presents.
    EXPECT_EQ(test::run(storage->read(QString::fromLatin1(CloudAuth::kSessionTokenKey))), std::optional<QString>(mainToken));
    test::run(provisioning.createUserWithEmailAndPassword(QStringLiteral("member@example.com"), kClientPassword));
    const QString memberToken = provisioning.credentials().sessionToken;
    EXPECT_FALSE(memberToken.isEmpty());
    EXPECT_NE(memberToken, mainToken);

    // Drops whatever the two account creations recorded, so that the expected list starts with
    // reload.
    backend->presented.clear();
    test::run(main.reload());
    test::run(main.reauthenticateWithPassword(QStringLiteral("main@example.com"), kClientPassword));
    test::run(main.updatePassword(QStringLiteral("changed secret")));
    test::run(main.sendEmailVerification());
    test::run(provisioning.deleteAccount());
    test::run(main.signOut());
    // Deleting the member account yields two entries: deleteAccount, then endSession with the same
    // token as the client drops its session. The main instance's signOut adds the last entry.
    const std::vector<std::pair<QString, QString>> expected = {
        {QStringLiteral("reload"), mainToken},
        {QStringLiteral("reauthenticate"), mainToken},
        {QStringLiteral("updatePassword"), mainToken},
        {QStringLiteral("sendEmailVerification"), mainToken},
        {QStringLiteral("deleteAccount"), memberToken},
        {QStringLiteral("endSession"), memberToken},
        {QStringLiteral("endSession"), mainToken},
    };
    EXPECT_EQ(backend->presented, expected);
    EXPECT_TRUE(main.credentials().isEmpty());
    EXPECT_TRUE(provisioning.credentials().isEmpty());

    // Signed out, nothing is sent: the client has no token to present.
    backend->presented.clear();
    // The refusal comes from the client itself: the code is returned although the backend records
    // no call.
    EXPECT_EQ(test::codeOf(main.updatePassword(QStringLiteral("anything"))).toStdString(), AuthException::kNoCurrentUser);
    EXPECT_TRUE(backend->presented.empty());
}

} // namespace
