/*
 * Tests CloudAuth from the client's side down to the database file, using a real account store, an
 * embedded backend, an outbox folder for mail and secure storage held in memory. Time comes from a
 * virtual clock that moves only when a test advances it, so limits and expiry can be checked at
 * their exact edges. Mailed codes are read back from the outbox and fed to the client again.
 * Several tests build a second CloudAuth: on the same storage it stands for a restart, on its own
 * storage for another device.
 */
#include "platform/clock/virtual_clock.h"
#include "platform/cloud/auth/auth_action_link.h"
#include "platform/cloud/auth/auth_action_link_handler.h"
#include "platform/cloud/auth/auth_exception.h"
#include "platform/cloud/auth/auth_account_store.h"
#include "platform/cloud/auth/cloud_auth.h"
#include "platform/cloud/auth/embedded_auth_backend.h"
#include "platform/mail/outbox_mail_transport.h"
#include "platform/secure_storage/memory_secure_storage.h"
#include "support/coded_outcome.h"
#include "support/coroutines.h"
#include "support/virtual_time_test.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace std::chrono_literals;

namespace {

const QString kPassword = QStringLiteral("correct horse 7");

class CloudAuthTest : public test::VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        storage = std::make_shared<MemorySecureStorage>();
        outbox = std::make_shared<OutboxMailTransport>(dir.filePath(QStringLiteral("outbox")));
        store = std::make_shared<AuthAccountStore>(databasePath(), PasswordHasher::minimumLimits());
        backend = std::make_shared<EmbeddedAuthBackend>(store, outbox, QStringLiteral("Quorvalin <no-reply@quorvalin.localhost>"));
        // Built last, since the client takes the backend and the storage created above.
        auth = makeDefault();
    }

    void TearDown() override
    {
        // The client goes before the base class is torn down, so it does not outlive the test
        // environment it was built in.
        auth.reset();
        VirtualTimeTest::TearDown();
    }

    QString databasePath() const { return dir.filePath(QStringLiteral("cloud.sqlite")); }

    // Each call gives a fresh client with no session in memory. It shares backend and storage with
    // the earlier ones, so restoreSession() can find a token they left.
    std::unique_ptr<CloudAuth> makeDefault()
    {
        return std::make_unique<CloudAuth>(QString::fromLatin1(CloudAuth::kDefaultAppName), backend, storage);
    }

    // Creating an account also signs it in, so afterwards auth has a current user and a recent
    // login.
    AuthUser createAndStaySignedIn(const QString &email, const QString &password = kPassword)
    {
        return test::run(auth->createUserWithEmailAndPassword(email, password));
    }

    QStringList outboxFiles() const
    {
        QDir outboxDir(outbox->folder());
        return outboxDir.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
    }

    // The action link of the newest mail in the outbox.
    AuthActionLink lastMailedLink() const
    {
        QFile file(outbox->lastFilePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QString mail = QString::fromUtf8(file.readAll());
        // The match runs to the next whitespace, so the link must not be followed directly by
        // punctuation in the mail text.
        static const QRegularExpression pattern(QStringLiteral(R"(quorvalin://auth/action\?\S+)"));
        const auto match = pattern.match(mail);
        EXPECT_TRUE(match.hasMatch()) << mail.toStdString();
        const auto link = AuthActionLink::parse(match.captured(0));
        EXPECT_TRUE(link.has_value());
        // The EXPECT above does not stop the function. An empty link is returned rather than
        // reading an optional without a value, and the calling test then fails on its own checks.
        return link.value_or(AuthActionLink{});
    }

    QTemporaryDir dir;
    std::shared_ptr<MemorySecureStorage> storage;
    std::shared_ptr<OutboxMailTransport> outbox;
    std::shared_ptr<AuthAccountStore> store;
    std::shared_ptr<EmbeddedAuthBackend> backend;
    std::unique_ptr<CloudAuth> auth;
};

TEST_F(CloudAuthTest, createdAccountIsSignedInWithNormalisedAddressAndObservableUid)
{
    QSignalSpy changed(auth.get(), &CloudAuth::currentUserChanged);
    // The blanks and capitals are deliberate: the address is trimmed and lowercased before it is
    // stored.
    const AuthUser user = createAndStaySignedIn(QStringLiteral("  Ayse.Kaya@Example.COM "));

    EXPECT_EQ(user.email, QStringLiteral("ayse.kaya@example.com"));
    EXPECT_EQ(user.uid.size(), 28);
    EXPECT_FALSE(user.emailVerified);
    EXPECT_FALSE(user.disabled);
    // The clock stands still between the call and this check, so both times can be compared for
    // equality.
    EXPECT_EQ(user.creationTime, clock->nowMicrosecondsSinceEpoch());
    EXPECT_EQ(user.lastSignInTime, clock->nowMicrosecondsSinceEpoch());
    EXPECT_EQ(auth->uid(), user.uid);
    EXPECT_EQ(auth->currentUid(), user.uid);
    // Reads the uid through Qt's property system, which finds it by name at run time, so renaming
    // the property would break only this line and not the build.
    EXPECT_EQ(auth->property("uid").toString(), user.uid);
    // Creation and sign-in together raise a single signal; the sign-out below brings the count to
    // 2.
    EXPECT_EQ(changed.count(), 1);

    test::run(auth->signOut());
    EXPECT_FALSE(auth->currentUser().has_value());
    EXPECT_TRUE(auth->uid().isEmpty());
    EXPECT_EQ(changed.count(), 2);

    // Without this step the new sign-in time would equal the old one, and the last check could not
    // tell whether it was updated.
    clock->advance(1min);
    const AuthUser again = test::run(auth->signInWithEmailAndPassword(QStringLiteral("AYSE.KAYA@example.com"), kPassword));
    EXPECT_EQ(again.uid, user.uid);
    EXPECT_EQ(again.lastSignInTime, clock->nowMicrosecondsSinceEpoch());
}

TEST_F(CloudAuthTest, everyFailureHasItsCode)
{
    const AuthUser owner = createAndStaySignedIn(QStringLiteral("owner@example.com"));

    struct Case {
        const char *what;
        // The attempts are stored and run later by the loop, one after another, all against the
        // client that is signed in as the owner.
        std::function<QString()> attempt;
        const char *code;
    };
    const std::vector<Case> cases = {
        {"address without domain",
         [&] { return test::codeOf(auth->signInWithEmailAndPassword(QStringLiteral("owner@"), kPassword)); },
         AuthException::kInvalidEmail},
        {"address with a blank inside",
         [&] { return test::codeOf(auth->createUserWithEmailAndPassword(QStringLiteral("a b@example.com"), kPassword)); },
         AuthException::kInvalidEmail},
        {"reset for a non-address",
         [&] { return test::codeOf(auth->sendPasswordResetEmail(QStringLiteral("nobody"))); },
         AuthException::kInvalidEmail},
        {"five characters", [&] {
             return test::codeOf(auth->createUserWithEmailAndPassword(QStringLiteral("new@example.com"), QStringLiteral("12345")));
         }, AuthException::kWeakPassword},
        {"address taken in another letter case",
         [&] { return test::codeOf(auth->createUserWithEmailAndPassword(QStringLiteral(" OWNER@example.com"), kPassword)); },
         AuthException::kEmailAlreadyInUse},
        {"unknown address",
         [&] { return test::codeOf(auth->signInWithEmailAndPassword(QStringLiteral("ghost@example.com"), kPassword)); },
         AuthException::kUserNotFound},
        {"wrong password", [&] {
             // This counts as one failed sign-in for the owner, well below the five that lock an
             // account, so the later cases are not affected.
             return test::codeOf(auth->signInWithEmailAndPassword(QStringLiteral("owner@example.com"), QStringLiteral("nope nope")));
         }, AuthException::kWrongPassword},
        {"empty password",
         [&] { return test::codeOf(auth->signInWithEmailAndPassword(QStringLiteral("owner@example.com"), QString())); },
         AuthException::kInvalidCredential},
        {"re-authentication as another account", [&] {
             // The address is compared with the signed-in account first. No account exists for it,
             // yet the code is kInvalidCredential and not kUserNotFound.
             return test::codeOf(auth->reauthenticateWithPassword(QStringLiteral("other@example.com"), kPassword));
         }, AuthException::kInvalidCredential},
        {"custom token", [&] { return test::codeOf(auth->signInWithCustomToken(QStringLiteral("token"))); },
         AuthException::kNotImplemented},
        {"unknown action code", [&] { return test::codeOf(auth->applyActionCode(QStringLiteral("made-up"))); },
         AuthException::kInvalidActionCode},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.attempt().toStdString(), c.code) << c.what;
    // None of the failed attempts touched the signed-in account.
    EXPECT_EQ(auth->uid(), owner.uid);

    // Operations that need a signed-in account.
    test::run(auth->signOut());
    // From here on the same calls must fail before anything else is looked at: even the correct
    // password gives kNoCurrentUser.
    EXPECT_EQ(test::codeOf(auth->sendEmailVerification()).toStdString(), AuthException::kNoCurrentUser);
    EXPECT_EQ(test::codeOf(auth->updatePassword(kPassword)).toStdString(), AuthException::kNoCurrentUser);
    EXPECT_EQ(test::codeOf(auth->deleteAccount()).toStdString(), AuthException::kNoCurrentUser);
    EXPECT_EQ(test::codeOf(auth->reload()).toStdString(), AuthException::kNoCurrentUser);
    EXPECT_EQ(test::codeOf(auth->reauthenticateWithPassword(QStringLiteral("owner@example.com"), kPassword)).toStdString(),
              AuthException::kNoCurrentUser);

    // A disabled account cannot sign in, even with its password.
    test::run(store->setAccountDisabled(owner.uid, true));
    EXPECT_EQ(test::codeOf(auth->signInWithEmailAndPassword(QStringLiteral("owner@example.com"), kPassword)).toStdString(),
              AuthException::kUserDisabled);
}

TEST_F(CloudAuthTest, recentLoginGuardsPasswordChangeAndDeletion)
{
    const AuthUser user = createAndStaySignedIn(QStringLiteral("guarded@example.com"));
    // Six minutes make the login too old for sensitive operations. The session itself stays valid,
    // since only the guarded calls are refused.
    clock->advance(6min);
    EXPECT_EQ(test::codeOf(auth->updatePassword(QStringLiteral("new password"))).toStdString(),
              AuthException::kRequiresRecentLogin);
    EXPECT_EQ(test::codeOf(auth->deleteAccount()).toStdString(), AuthException::kRequiresRecentLogin);
    EXPECT_EQ(test::codeOf(auth->reauthenticateWithPassword(QStringLiteral("guarded@example.com"), QStringLiteral("bad one"))).toStdString(),
              AuthException::kWrongPassword);

    // A successful re-authentication renews the login time, so the password change below passes
    // without moving the clock. The address is normalised before it is compared.
    test::run(auth->reauthenticateWithPassword(QStringLiteral(" Guarded@Example.com"), kPassword));
    test::run(auth->updatePassword(QStringLiteral("new password")));
    EXPECT_EQ(auth->uid(), user.uid); // the session that changed the password stays

    test::run(auth->signOut());
    EXPECT_EQ(test::codeOf(auth->signInWithEmailAndPassword(QStringLiteral("guarded@example.com"), kPassword)).toStdString(),
              AuthException::kWrongPassword);
    test::run(auth->signInWithEmailAndPassword(QStringLiteral("guarded@example.com"), QStringLiteral("new password")));

    // No re-authentication is needed here: the sign-in just above happened at the same virtual
    // time.
    test::run(auth->deleteAccount());
    EXPECT_FALSE(auth->isSignedIn());
    EXPECT_FALSE(storage->contains(QString::fromLatin1(CloudAuth::kSessionTokenKey)));
    // The code is kUserNotFound although the password is right, which shows that the account
    // itself is gone.
    EXPECT_EQ(test::codeOf(auth->signInWithEmailAndPassword(QStringLiteral("guarded@example.com"), QStringLiteral("new password"))).toStdString(),
              AuthException::kUserNotFound);
}

TEST_F(CloudAuthTest, passwordChangeEndsTheOtherDevicesSessions)
{
    createAndStaySignedIn(QStringLiteral("two@example.com"));
    auto otherStorage = std::make_shared<MemorySecureStorage>();
    // Same backend but separate storage, so this client gets a session of its own instead of
    // sharing the one in auth.
    CloudAuth otherDevice(QString::fromLatin1(CloudAuth::kDefaultAppName), backend, otherStorage);
    test::run(otherDevice.signInWithEmailAndPassword(QStringLiteral("two@example.com"), kPassword));

    test::run(auth->updatePassword(QStringLiteral("changed here")));
    // The other device learns of the ended session only when it next asks. reload() then reports
    // the code and also clears the local sign-in.
    EXPECT_EQ(test::codeOf(otherDevice.reload()).toStdString(), AuthException::kNoCurrentUser);
    EXPECT_FALSE(otherDevice.isSignedIn());
    // The session that made the change is spared, so its reload succeeds.
    test::run(auth->reload());
    EXPECT_TRUE(auth->isSignedIn());
}

TEST_F(CloudAuthTest, fiveFailedSignInsWithinFifteenMinutesLockTheAccount)
{
    createAndStaySignedIn(QStringLiteral("locked@example.com"));
    test::run(auth->signOut());
    const QString email = QStringLiteral("locked@example.com");
    // The failures fall at minutes 0, 1, 2, 3 and 4, and the clock stands at minute 5 after the
    // loop.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(test::codeOf(auth->signInWithEmailAndPassword(email, QStringLiteral("guess %1").arg(i))).toStdString(),
                  AuthException::kWrongPassword);
        clock->advance(1min);
    }
    // The right password is refused too while the limit holds.
    EXPECT_EQ(test::codeOf(auth->signInWithEmailAndPassword(email, kPassword)).toStdString(), AuthException::kTooManyRequests);

    // Fifteen minutes after the first failure it drops out of the window: one slot is free.
    clock->advance(10min + 1s);
    test::run(auth->signInWithEmailAndPassword(email, kPassword));
    EXPECT_TRUE(auth->isSignedIn());
}

TEST_F(CloudAuthTest, successfulSignInClearsEarlierFailures)
{
    createAndStaySignedIn(QStringLiteral("forgetful@example.com"));
    test::run(auth->signOut());
    const QString email = QStringLiteral("forgetful@example.com");
    // Four failures are one short of the limit, so the correct password is still accepted
    // afterwards.
    for (int i = 0; i < 4; ++i)
        test::codeOf(auth->signInWithEmailAndPassword(email, QStringLiteral("wrong one")));
    test::run(auth->signInWithEmailAndPassword(email, kPassword));
    test::run(auth->signOut());
    // The clock has not moved, so the first four failures would still be in the window. Had the
    // sign-in not cleared them, the first wrong password here would be the fifth, and the second
    // would get kTooManyRequests instead of kWrongPassword.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(test::codeOf(auth->signInWithEmailAndPassword(email, QStringLiteral("wrong one"))).toStdString(),
                  AuthException::kWrongPassword);
    test::run(auth->signInWithEmailAndPassword(email, kPassword));
}

TEST_F(CloudAuthTest, verificationMailLandsInTheOutboxAndItsCodeWorksOnce)
{
    const AuthUser user = createAndStaySignedIn(QStringLiteral("verify@example.com"));
    test::run(auth->sendEmailVerification());
    ASSERT_EQ(outboxFiles().size(), 1);
    QFile mail(outbox->lastFilePath());
    ASSERT_TRUE(mail.open(QIODevice::ReadOnly));
    const QByteArray content = mail.readAll();
    // Including the CRLF in the search pins the end of the header line, so a longer address or
    // subject would not match.
    EXPECT_TRUE(content.contains("To: verify@example.com\r\n"));
    EXPECT_TRUE(content.contains("Subject: Verify your e-mail address for Quorvalin\r\n"));

    const AuthActionLink link = lastMailedLink();
    EXPECT_EQ(link.mode, QStringLiteral("verifyEmail"));
    // Created after the sign-in, so it counts only the change caused by the verification.
    QSignalSpy changed(auth.get(), &CloudAuth::currentUserChanged);
    test::run(auth->applyActionCode(link.oobCode));
    EXPECT_TRUE(auth->isEmailVerified());
    EXPECT_EQ(changed.count(), 1);
    // The first use consumed the code. A used code is reported as invalid, not as expired.
    EXPECT_EQ(test::codeOf(auth->applyActionCode(link.oobCode)).toStdString(), AuthException::kInvalidActionCode);

    // Another instance sees the flag after a reload.
    CloudAuth second(QString::fromLatin1(CloudAuth::kDefaultAppName), backend, storage);
    // The second client finds the token in the shared storage and loads the account from the
    // backend, where the verified flag is kept.
    test::run(second.restoreSession());
    EXPECT_EQ(second.uid(), user.uid);
    EXPECT_TRUE(second.isEmailVerified());
}

TEST_F(CloudAuthTest, actionCodesExpireAfterAnHour)
{
    createAndStaySignedIn(QStringLiteral("late@example.com"));
    test::run(auth->sendEmailVerification());
    const AuthActionLink link = lastMailedLink();
    // The edge belongs to the expired side: a code aged exactly 60 minutes is refused.
    clock->advance(60min);
    EXPECT_EQ(test::codeOf(auth->applyActionCode(link.oobCode)).toStdString(), AuthException::kExpiredActionCode);
    EXPECT_FALSE(auth->isEmailVerified());

    // A fresh code within its hour works.
    test::run(auth->sendEmailVerification());
    // The hour is counted from the second mail, so a code aged 59 minutes is still accepted.
    clock->advance(59min);
    test::run(auth->applyActionCode(lastMailedLink().oobCode));
    EXPECT_TRUE(auth->isEmailVerified());
}

TEST_F(CloudAuthTest, emailActionsAreLimitedToOnePerMinutePerAddress)
{
    createAndStaySignedIn(QStringLiteral("busy@example.com"));
    test::run(auth->sendEmailVerification());
    // One second short of the minute; the step further down reaches exactly 60 seconds, which is
    // enough.
    clock->advance(59s);
    EXPECT_EQ(test::codeOf(auth->sendEmailVerification()).toStdString(), AuthException::kTooManyRequests);
    // Verification and reset mails share one limit per address, so the verification mail blocks
    // the reset as well.
    EXPECT_EQ(test::codeOf(auth->sendPasswordResetEmail(QStringLiteral("busy@example.com"))).toStdString(),
              AuthException::kTooManyRequests);
    clock->advance(1s);
    // The refusals at 59 seconds did not start a new minute, or this request would be refused too.
    test::run(auth->sendPasswordResetEmail(QStringLiteral(" BUSY@example.com ")));
    // One verification mail and one reset mail; the refused requests wrote none.
    EXPECT_EQ(outboxFiles().size(), 2);
}

TEST_F(CloudAuthTest, resetForUnknownAddressAnswersLikeAKnownOne)
{
    createAndStaySignedIn(QStringLiteral("known@example.com"));
    // Both addresses go through the same steps: the first request succeeds, the second hits the
    // limit. The limit must therefore be kept for unknown addresses too, otherwise the second
    // answer would reveal which accounts exist.
    for (const QString &address : {QStringLiteral("known@example.com"), QStringLiteral("unknown@example.com")}) {
        test::run(auth->sendPasswordResetEmail(address));
        EXPECT_EQ(test::codeOf(auth->sendPasswordResetEmail(address)).toStdString(), AuthException::kTooManyRequests)
            << address.toStdString();
    }
    // Only the known address got mail.
    EXPECT_EQ(outboxFiles().size(), 1);
}

TEST_F(CloudAuthTest, passwordResetByMailedCode)
{
    const AuthUser user = createAndStaySignedIn(QStringLiteral("reset@example.com"));
    test::run(auth->sendPasswordResetEmail(QStringLiteral("reset@example.com")));
    const AuthActionLink link = lastMailedLink();
    EXPECT_EQ(link.mode, QStringLiteral("resetPassword"));

    // A reset code is not an e-mail verification code.
    EXPECT_EQ(test::codeOf(auth->applyActionCode(link.oobCode)).toStdString(), AuthException::kInvalidActionCode);
    // Neither this refusal nor the wrong use above may consume the code, because it is used again
    // below.
    EXPECT_EQ(test::codeOf(auth->confirmPasswordReset(link.oobCode, QStringLiteral("short"))).toStdString(),
              AuthException::kWeakPassword);

    // Opening a reset link only checks the code and reports the address, so that a new password
    // can be asked for. The code stays valid until confirmPasswordReset.
    const AuthActionLinkHandler::Result opened = test::run(AuthActionLinkHandler::apply(*auth, link.toString()));
    EXPECT_EQ(opened.outcome, AuthActionLinkHandler::Outcome::PasswordResetReady);
    EXPECT_EQ(opened.email, QStringLiteral("reset@example.com"));

    test::run(auth->confirmPasswordReset(link.oobCode, QStringLiteral("brand new secret")));
    // Every session ended with the reset.
    EXPECT_FALSE(auth->isSignedIn());
    // The reset used up the code, so a second attempt fails even with an acceptable password.
    EXPECT_EQ(test::codeOf(auth->confirmPasswordReset(link.oobCode, QStringLiteral("another secret"))).toStdString(),
              AuthException::kInvalidActionCode);
    EXPECT_EQ(test::codeOf(auth->signInWithEmailAndPassword(QStringLiteral("reset@example.com"), kPassword)).toStdString(),
              AuthException::kWrongPassword);
    // The uid is unchanged: a reset replaces the password and keeps the account.
    EXPECT_EQ(test::run(auth->signInWithEmailAndPassword(QStringLiteral("reset@example.com"), QStringLiteral("brand new secret"))).uid,
              user.uid);
}

TEST_F(CloudAuthTest, actionLinkOfTheHostVerifiesTheAddress)
{
    createAndStaySignedIn(QStringLiteral("linked@example.com"));
    test::run(auth->sendEmailVerification());
    const QString link = lastMailedLink().toString();
    EXPECT_TRUE(link.startsWith(QStringLiteral("quorvalin://auth/action?mode=verifyEmail&oobCode=")));

    // A foreign URL gets an outcome of its own, so the caller can tell it apart from one of our
    // links that failed.
    EXPECT_EQ(test::run(AuthActionLinkHandler::apply(*auth, QStringLiteral("https://example.com"))).outcome,
              AuthActionLinkHandler::Outcome::NotALink);
    EXPECT_EQ(test::run(AuthActionLinkHandler::apply(*auth, link)).outcome, AuthActionLinkHandler::Outcome::EmailVerified);
    // The handler does not throw for a used code. It returns Failed and carries the exception's
    // code in failureCode.
    const auto again = test::run(AuthActionLinkHandler::apply(*auth, link));
    EXPECT_EQ(again.outcome, AuthActionLinkHandler::Outcome::Failed);
    EXPECT_EQ(again.failureCode.toStdString(), AuthException::kInvalidActionCode);
}

TEST_F(CloudAuthTest, noSecretInPlainTextInTheDatabaseFile)
{
    // A distinctive text, so that a match in the raw file could not be a coincidence.
    const QString password = QStringLiteral("Unmistakable-Password-4711");
    createAndStaySignedIn(QStringLiteral("secret@example.com"), password);
    test::run(auth->sendEmailVerification());
    const QString token = test::run(storage->read(QString::fromLatin1(CloudAuth::kSessionTokenKey))).value_or(QString());
    ASSERT_FALSE(token.isEmpty());
    const QString code = lastMailedLink().oobCode;

    QByteArray bytes;
    // The store is still open, and in WAL mode recent commits may sit in the "-wal" file and not
    // yet in the main one. Reading only the main file could miss them.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile file(databasePath() + suffix);
        // Side files may be absent, so one that cannot be opened is skipped.
        if (file.open(QIODevice::ReadOnly))
            bytes += file.readAll();
    }
    ASSERT_TRUE(bytes.contains("secret@example.com")); // the data is there to be found
    for (const QString &secret : {password, token, code}) {
        EXPECT_FALSE(bytes.contains(secret.toUtf8())) << secret.toStdString();
    }
    // The prefix of an encoded Argon2id hash shows in what form the password was stored.
    EXPECT_TRUE(bytes.contains("$argon2id$"));
}

TEST_F(CloudAuthTest, signInSurvivesARestartThroughSecureStorage)
{
    const AuthUser user = createAndStaySignedIn(QStringLiteral("stays@example.com"));
    EXPECT_TRUE(auth->isSessionPersisted());
    // Destroying the client is not a sign-out: the token stays in storage and the session stays
    // open in the backend.
    auth.reset();

    auto restarted = makeDefault();
    test::run(restarted->restoreSession());
    EXPECT_EQ(restarted->uid(), user.uid);

    test::run(restarted->signOut());
    EXPECT_FALSE(storage->contains(QString::fromLatin1(CloudAuth::kSessionTokenKey)));
    // A third client proves that the sign-out lasts, since it starts with nothing in memory and
    // finds no token to restore.
    auto afterSignOut = makeDefault();
    test::run(afterSignOut->restoreSession());
    EXPECT_FALSE(afterSignOut->isSignedIn());
}

TEST_F(CloudAuthTest, storedTokenOfAnEndedSessionIsForgotten)
{
    createAndStaySignedIn(QStringLiteral("ended@example.com"));
    // Read while the session is alive. The check at the end of the test uses it to show that there
    // really was a token to forget.
    const QString token = test::run(storage->read(QString::fromLatin1(CloudAuth::kSessionTokenKey))).value_or(QString());
    auth.reset();
    // Another device resets the password: every session ends.
    auto stranger = std::make_shared<MemorySecureStorage>();
    // This device never signs in; requesting and confirming a reset need only the address and the
    // mailed code.
    CloudAuth device(QString::fromLatin1(CloudAuth::kDefaultAppName), backend, stranger);
    test::run(device.sendPasswordResetEmail(QStringLiteral("ended@example.com")));
    test::run(device.confirmPasswordReset(lastMailedLink().oobCode, QStringLiteral("after reset")));

    auto restarted = makeDefault();
    // An ended session is not an error here: restoreSession() returns normally, leaves the client
    // signed out and removes the useless token, so it is not tried again at the next start.
    test::run(restarted->restoreSession());
    EXPECT_FALSE(restarted->isSignedIn());
    EXPECT_FALSE(storage->contains(QString::fromLatin1(CloudAuth::kSessionTokenKey)));
    EXPECT_FALSE(token.isEmpty());
}

TEST_F(CloudAuthTest, withoutKeyringTheSignInLastsForTheProcess)
{
    // NoKeyring differs from Failing in the next test: here the sign-in goes through and is merely
    // not persisted, while a failing keyring refuses it.
    storage->setMode(MemorySecureStorage::Mode::NoKeyring);
    createAndStaySignedIn(QStringLiteral("headless@example.com"));
    EXPECT_TRUE(auth->isSignedIn());
    EXPECT_FALSE(auth->isSessionPersisted());
}

TEST_F(CloudAuthTest, keychainFailureRefusesTheSignInAndFreesTheAddress)
{
    storage->setMode(MemorySecureStorage::Mode::Failing);
    // The token cannot be saved, so the whole creation is refused, and the account must not remain
    // in the store.
    EXPECT_EQ(test::codeOf(auth->createUserWithEmailAndPassword(QStringLiteral("kc@example.com"), kPassword)).toStdString(),
              AuthException::kKeychainError);
    EXPECT_FALSE(auth->isSignedIn());

    storage->setMode(MemorySecureStorage::Mode::Keyring);
    // Works only if the failed attempt left no account behind; otherwise it would end in
    // kEmailAlreadyInUse.
    const AuthUser user = createAndStaySignedIn(QStringLiteral("kc@example.com"));
    test::run(auth->signOut());

    storage->setMode(MemorySecureStorage::Mode::Failing);
    // This time the account existed before, so only the new session may be undone. The uid check
    // at the end shows that the account survived.
    EXPECT_EQ(test::codeOf(auth->signInWithEmailAndPassword(QStringLiteral("kc@example.com"), kPassword)).toStdString(),
              AuthException::kKeychainError);
    EXPECT_FALSE(auth->isSignedIn());
    // Sign-out never fails, even when the keyring does.
    test::run(auth->signOut());
    storage->setMode(MemorySecureStorage::Mode::Keyring);
    EXPECT_EQ(test::run(auth->signInWithEmailAndPassword(QStringLiteral("kc@example.com"), kPassword)).uid, user.uid);
}

TEST_F(CloudAuthTest, reloadReportsDisabledAndDeletedAccounts)
{
    const AuthUser user = createAndStaySignedIn(QStringLiteral("reload@example.com"));
    test::run(auth->reload());
    EXPECT_TRUE(auth->isSignedIn());

    // Changes the store behind the client's back; the client still believes it is signed in until
    // it reloads.
    test::run(store->setAccountDisabled(user.uid, true));
    EXPECT_EQ(test::codeOf(auth->reload()).toStdString(), AuthException::kUserDisabled);
    EXPECT_FALSE(auth->isSignedIn());

    test::run(store->setAccountDisabled(user.uid, false));
    // The failed reload dropped the session, so enabling the account again is not enough and a new
    // sign-in is needed.
    test::run(auth->signInWithEmailAndPassword(QStringLiteral("reload@example.com"), kPassword));
    test::run(store->deleteAccount(user.uid));
    // Deletion has its own code, distinct from the kUserDisabled above, and signs the client out
    // in the same way.
    EXPECT_EQ(test::codeOf(auth->reload()).toStdString(), AuthException::kUserNotFound);
    EXPECT_FALSE(auth->isSignedIn());
}

TEST_F(CloudAuthTest, provisioningInstanceLeavesTheSignedInUserAlone)
{
    // Sets up the process-wide instances on the fixture's database, storage and outbox. No backend
    // is passed, only the settings.
    CloudAuth::configure(CloudAuthOptions{databasePath(), PasswordHasher::minimumLimits(), storage, outbox,
                                          QStringLiteral("q@example.com")});
    CloudAuth &main = CloudAuth::instance();
    CloudAuth &provisioning = CloudAuth::instanceFor(QString::fromLatin1(CloudAuth::kProvisioningAppName));
    // Asking for the same name again returns the same object. The literal pins the value of
    // kProvisioningAppName, so changing the constant fails here.
    EXPECT_EQ(&provisioning, &CloudAuth::instanceFor(QStringLiteral("QuorvalinUserProvisioning")));
    EXPECT_TRUE(CloudAuth::hasInstance(QStringLiteral("QuorvalinUserProvisioning")));

    const AuthUser admin = test::run(main.createUserWithEmailAndPassword(QStringLiteral("admin@example.com"), kPassword));
    const QString tokenBefore = test::run(storage->read(QString::fromLatin1(CloudAuth::kSessionTokenKey))).value_or(QString());
    // Attached after the admin's sign-in, so any signal it counts would come from the provisioning
    // work.
    QSignalSpy mainChanged(&main, &CloudAuth::currentUserChanged);

    const AuthUser member =
        test::run(provisioning.createUserWithEmailAndPassword(QStringLiteral("member@example.com"), QStringLiteral("temporary1")));
    EXPECT_EQ(provisioning.uid(), member.uid);
    test::run(provisioning.signOut());

    EXPECT_EQ(main.uid(), admin.uid);
    EXPECT_EQ(mainChanged.count(), 0);
    // The main token is the only key, so the provisioning instance stored nothing of its own, and
    // its sign-out did not remove the admin's token.
    EXPECT_EQ(storage->keys(), QStringList{QString::fromLatin1(CloudAuth::kSessionTokenKey)});
    EXPECT_EQ(test::run(storage->read(QString::fromLatin1(CloudAuth::kSessionTokenKey))).value_or(QString()), tokenBefore);
    EXPECT_EQ(test::codeOf(provisioning.createUserWithEmailAndPassword(QStringLiteral("member@example.com"), kPassword)).toStdString(),
              AuthException::kEmailAlreadyInUse);
    test::run(main.reload());
    EXPECT_EQ(main.uid(), admin.uid);

    // The new member can sign in on the default instance with the temporary password.
    test::run(main.signOut());
    EXPECT_EQ(test::run(main.signInWithEmailAndPassword(QStringLiteral("member@example.com"), QStringLiteral("temporary1"))).uid,
              member.uid);
    // TearDown of this fixture releases only auth. Without this call the process-wide instances
    // would live on into later tests.
    CloudAuth::resetInstances();
}

TEST_F(CloudAuthTest, unusableDatabaseAnswersNetworkRequestFailed)
{
    QDir(dir.path()).mkpath(QStringLiteral("occupied"));
    // Constructing the store on a folder does not fail yet. The error appears with the first
    // operation, which is where the client turns it into a code.
    auto broken = std::make_shared<AuthAccountStore>(dir.filePath(QStringLiteral("occupied")), PasswordHasher::minimumLimits());
    CloudAuth offline(QString::fromLatin1(CloudAuth::kDefaultAppName),
                      std::make_shared<EmbeddedAuthBackend>(broken, outbox, QStringLiteral("q@example.com")), storage);
    EXPECT_EQ(test::codeOf(offline.signInWithEmailAndPassword(QStringLiteral("a@example.com"), kPassword)).toStdString(),
              AuthException::kNetworkRequestFailed);
}

TEST(AuthActionLinkTest, readsOnlyOwnLinks)
{
    const auto link = AuthActionLink::parse(QStringLiteral("quorvalin://auth/action?mode=resetPassword&oobCode=Ab-9_x"));
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->mode, QStringLiteral("resetPassword"));
    EXPECT_EQ(link->oobCode, QStringLiteral("Ab-9_x"));
    // Parsing and writing are inverse for this link: the text comes back exactly as it went in.
    EXPECT_EQ(link->toString(), QStringLiteral("quorvalin://auth/action?mode=resetPassword&oobCode=Ab-9_x"));
    // Each text breaks one rule: an unknown mode, a missing code, a foreign scheme, a foreign
    // host, and a plain program argument that is no link.
    for (const char *text : {"quorvalin://auth/action?mode=deleteEverything&oobCode=x", "quorvalin://auth/action?mode=verifyEmail",
                             "https://auth/action?mode=verifyEmail&oobCode=x", "quorvalin://other/action?mode=verifyEmail&oobCode=x",
                             "--verbose"})
        EXPECT_FALSE(AuthActionLink::parse(QString::fromLatin1(text)).has_value()) << text;
}

} // namespace
