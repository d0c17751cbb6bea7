/*
 * Runs the embedded sign-in backend against a real SQLite file in a temporary folder and follows
 * session tokens from issue to end. The fixture gives one account store to the backend and keeps
 * it too, so a test can act through the backend or directly on the store, and both work on the
 * same accounts. Mail lands in an outbox folder, from which a helper takes the reset code. Time
 * moves when a test advances the clock. The last test goes past both layers and reads the tables
 * and raw bytes of the file.
 */
#include "platform/clock/virtual_clock.h"
#include "platform/cloud/auth/auth_account_store.h"
#include "platform/cloud/auth/auth_action_link.h"
#include "platform/cloud/auth/auth_exception.h"
#include "platform/cloud/auth/auth_secrets.h"
#include "platform/cloud/auth/embedded_auth_backend.h"
#include "platform/mail/outbox_mail_transport.h"
#include "support/coded_outcome.h"
#include "support/coroutines.h"
#include "support/virtual_time_test.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace quorvalin;
using namespace std::chrono_literals;

namespace {

const QString kBackendPassword = QStringLiteral("backend secret 9");

// The token_digest column of an auth table, read past the store.
std::vector<QByteArray> storedDigests(const QString &databasePath, const char *table)
{
    // A connection of its own, so the digests come from what is committed to the file and not from
    // anything the store keeps in memory.
    sqlite3 *db = nullptr;
    EXPECT_EQ(sqlite3_open(databasePath.toUtf8().constData(), &db), SQLITE_OK);
    const QByteArray sql = QByteArrayLiteral("SELECT token_digest FROM ") + table;
    sqlite3_stmt *statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr), SQLITE_OK) << sql.constData();
    std::vector<QByteArray> digests;
    // The blob pointer lasts only until the next step, so each digest is copied into its
    // QByteArray at once. After a failed prepare the statement is null and the result stays empty.
    while (statement && sqlite3_step(statement) == SQLITE_ROW)
        digests.emplace_back(static_cast<const char *>(sqlite3_column_blob(statement, 0)), sqlite3_column_bytes(statement, 0));
    // SQLite refuses to close a connection that still has a statement, so this comes before the
    // close.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    // The query has no ORDER BY, so the row order means nothing; a caller with several digests
    // sorts its expected list the same way.
    std::sort(digests.begin(), digests.end());
    return digests;
}

class EmbeddedAuthBackendTest : public test::VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        store = std::make_shared<AuthAccountStore>(databasePath(), PasswordHasher::minimumLimits());
        outbox = std::make_shared<OutboxMailTransport>(dir.filePath(QStringLiteral("outbox")));
        backend = std::make_unique<EmbeddedAuthBackend>(store, outbox, QStringLiteral("Quorvalin <no-reply@quorvalin.localhost>"));
    }

    QString databasePath() const { return dir.filePath(QStringLiteral("cloud.sqlite")); }

    AuthSignIn signIn(const QString &email, const QString &password = kBackendPassword)
    {
        return test::valueOf(backend->signIn(email, password));
    }

    // The code of the newest mailed action link.
    QString lastMailedCode() const
    {
        QFile file(outbox->lastFilePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // The match runs to the first white space, so the link has to stand unbroken in the mail
        // text.
        static const QRegularExpression pattern(QStringLiteral(R"(quorvalin://auth/action\?\S+)"));
        const auto link = AuthActionLink::parse(pattern.match(QString::fromUtf8(file.readAll())).captured(0));
        EXPECT_TRUE(link.has_value());
        return link ? link->oobCode : QString();
    }

    // Members are destroyed from last to first: the backend goes before the outbox and the store,
    // and the folder is removed last.
    QTemporaryDir dir;
    std::shared_ptr<AuthAccountStore> store;
    std::shared_ptr<OutboxMailTransport> outbox;
    std::unique_ptr<EmbeddedAuthBackend> backend;
};

// Each case opens an account, ends its session in one way and then tries the old token on the
// password, the account and the reload. A disabled or deleted account has an error code of its
// own; the other endings share one.
TEST_F(EmbeddedAuthBackendTest, staleSessionTokenCanNeitherChangeThePasswordNorDeleteTheAccount)
{
    struct Case {
        const char *what;
        // Makes the session of the token stale; returns the account's password afterwards.
        std::function<QString(const AuthSignIn &)> endSession;
        const char *code;
    };
    const std::vector<Case> cases = {
        {"ended by its holder",
         [&](const AuthSignIn &stale) {
             test::run(backend->endSession(stale.sessionToken));
             return kBackendPassword;
         },
         AuthException::kNoCurrentUser},
        {"ended by a password change on another session",
         [&](const AuthSignIn &stale) {
             // The change has to come from a second session, because the session that changes the
             // password stays open while the account's other one ends.
             const AuthSignIn other = signIn(stale.user.email);
             test::run(backend->updatePassword(other.sessionToken, QStringLiteral("changed elsewhere")));
             return QStringLiteral("changed elsewhere");
         },
         AuthException::kNoCurrentUser},
        {"ended by a password reset",
         [&](const AuthSignIn &stale) {
             // The mail must go out first: lastMailedCode() reads the file it leaves in the
             // outbox.
             test::run(backend->sendPasswordResetEmail(stale.user.email));
             test::valueOf(backend->confirmPasswordReset(lastMailedCode(), QStringLiteral("reset by mail")));
             return QStringLiteral("reset by mail");
         },
         AuthException::kNoCurrentUser},
        {"ended by disabling the account",
         [&](const AuthSignIn &stale) {
             test::run(store->setAccountDisabled(stale.user.uid, true));
             return kBackendPassword;
         },
         AuthException::kUserDisabled},
        {"of a deleted account",
         [&](const AuthSignIn &stale) {
             // An empty password tells the loop that no account is left to sign in to.
             test::run(store->deleteAccount(stale.user.uid));
             return QString();
         },
         AuthException::kUserNotFound},
    };
    int number = 0;
    for (const Case &c : cases) {
        const QString email = QStringLiteral("stale%1@example.com").arg(++number);
        const AuthSignIn stale = test::valueOf(backend->createAccount(email, kBackendPassword));
        const QString passwordAfter = c.endSession(stale);

        EXPECT_EQ(test::codeOf(backend->updatePassword(stale.sessionToken, QStringLiteral("stolen password"))).toStdString(), c.code)
            << c.what;
        EXPECT_EQ(test::codeOf(backend->deleteAccount(stale.sessionToken)).toStdString(), c.code) << c.what;
        EXPECT_EQ(test::codeOf(backend->reload(stale.sessionToken)).toStdString(), c.code) << c.what;
        // Asking for a stale session is no error: the call succeeds with an empty result.
        EXPECT_FALSE(test::valueOf(backend->session(stale.sessionToken)).has_value()) << c.what;
        if (passwordAfter.isEmpty())
            continue;
        // The account is still there, with the password it had before the stale calls.
        test::run(store->setAccountDisabled(stale.user.uid, false));
        // A wrong-password answer shows that the stale update changed nothing. The account was
        // enabled again first, as a disabled one could be refused for that reason instead.
        EXPECT_EQ(test::codeOf(backend->signIn(email, QStringLiteral("stolen password"))).toStdString(),
                  AuthException::kWrongPassword) << c.what;
        EXPECT_EQ(signIn(email, passwordAfter).user.uid, stale.user.uid) << c.what;
    }

    // A token that was never issued is no session either.
    EXPECT_EQ(test::codeOf(backend->deleteAccount(AuthSecrets::newToken())).toStdString(), AuthException::kNoCurrentUser);
    EXPECT_EQ(test::codeOf(backend->updatePassword(QString(), QStringLiteral("empty token"))).toStdString(),
              AuthException::kNoCurrentUser);
}

TEST_F(EmbeddedAuthBackendTest, recentLoginIsEnforcedByTheBackendForEachSession)
{
    const QString email = QStringLiteral("recent@example.com");
    const AuthSignIn first = test::valueOf(backend->createAccount(email, kBackendPassword));
    // Exact to the microsecond, because the virtual clock stands still during the call.
    EXPECT_EQ(first.authTime, clock->nowMicrosecondsSinceEpoch());

    // The limit is inclusive: a sign-in exactly 300 seconds old still counts as recent, and at 301
    // seconds it is refused. The password change in between does not renew it.
    clock->advance(5min);
    test::run(backend->updatePassword(first.sessionToken, QStringLiteral("still recent")));
    clock->advance(1s);
    EXPECT_EQ(test::codeOf(backend->updatePassword(first.sessionToken, QStringLiteral("too late"))).toStdString(),
              AuthException::kRequiresRecentLogin);
    EXPECT_EQ(test::codeOf(backend->deleteAccount(first.sessionToken)).toStdString(), AuthException::kRequiresRecentLogin);

    // A newer sign-in on another session does not make this one recent.
    const AuthSignIn second = signIn(email, QStringLiteral("still recent"));
    EXPECT_EQ(test::codeOf(backend->deleteAccount(first.sessionToken)).toStdString(), AuthException::kRequiresRecentLogin);

    // A failed attempt must not renew the sign-in time, so the update after it is still refused.
    EXPECT_EQ(test::codeOf(backend->reauthenticate(first.sessionToken, email, QStringLiteral("not it"))).toStdString(),
              AuthException::kWrongPassword);
    EXPECT_EQ(test::codeOf(backend->updatePassword(first.sessionToken, QStringLiteral("too late"))).toStdString(),
              AuthException::kRequiresRecentLogin);
    // Renews the session in place: the calls below go on with the same token.
    const AuthSessionRecord renewed = test::valueOf(backend->reauthenticate(first.sessionToken, email, QStringLiteral("still recent")));
    EXPECT_EQ(renewed.authTime, clock->nowMicrosecondsSinceEpoch());
    EXPECT_EQ(renewed.user.uid, first.user.uid);

    // The password change ends the other session; deleting the account then ends this one.
    test::run(backend->updatePassword(first.sessionToken, QStringLiteral("renewed password")));
    EXPECT_EQ(test::codeOf(backend->reload(second.sessionToken)).toStdString(), AuthException::kNoCurrentUser);
    test::run(backend->deleteAccount(first.sessionToken));
    // The password is the current one, so the refusal can come only from the missing account.
    EXPECT_EQ(test::codeOf(backend->signIn(email, QStringLiteral("renewed password"))).toStdString(), AuthException::kUserNotFound);
}

TEST_F(EmbeddedAuthBackendTest, sessionTokensAreStoredOnlyAsDigests)
{
    const QString email = QStringLiteral("digest@example.com");
    const AuthSignIn created = test::valueOf(backend->createAccount(email, kBackendPassword));
    const AuthSignIn again = signIn(email);
    ASSERT_NE(created.sessionToken, again.sessionToken);

    std::vector<QByteArray> expected = {AuthSecrets::tokenDigest(created.sessionToken), AuthSecrets::tokenDigest(again.sessionToken)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(storedDigests(databasePath(), "auth_sessions"), expected);

    // A session ended by a password change is remembered by its digest too, until its holder
    // lets go of the token.
    test::run(backend->updatePassword(again.sessionToken, QStringLiteral("another secret")));
    EXPECT_EQ(storedDigests(databasePath(), "auth_sessions"), std::vector<QByteArray>{AuthSecrets::tokenDigest(again.sessionToken)});
    EXPECT_EQ(storedDigests(databasePath(), "auth_ended_sessions"),
              std::vector<QByteArray>{AuthSecrets::tokenDigest(created.sessionToken)});
    // Letting go of a session that has already ended deletes its remembered digest. The token is
    // then unknown, and reload still answers that there is no current user.
    test::run(backend->endSession(created.sessionToken));
    EXPECT_TRUE(storedDigests(databasePath(), "auth_ended_sessions").empty());
    EXPECT_EQ(test::codeOf(backend->reload(created.sessionToken)).toStdString(), AuthException::kNoCurrentUser);

    QByteArray bytes;
    // Recent commits may still be in the write-ahead log, so both files are searched; a log that
    // does not exist fails to open and is skipped.
    for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
        QFile file(databasePath() + suffix);
        if (file.open(QIODevice::ReadOnly))
            bytes += file.readAll();
    }
    ASSERT_TRUE(bytes.contains(email.toUtf8())); // the data is there to be found
    // SQLite can leave the bytes of deleted rows in its pages, so the token of the ended session
    // is searched for as well.
    for (const AuthSignIn &signedIn : {created, again})
        EXPECT_FALSE(bytes.contains(signedIn.sessionToken.toUtf8()));
}

} // namespace
