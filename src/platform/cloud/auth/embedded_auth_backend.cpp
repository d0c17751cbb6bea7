/*
 * Decides sign-ins and account changes by joining input checks, the account store and the mail
 * transport. Creating an account or signing in makes a fresh token, gives the store only its
 * digest and hands the clear token to the caller. Later calls digest the presented token again to
 * find its session, and those that act on the signed-in account resolve it through openSessionOf
 * first. Mailed action codes follow the same pattern: the link carries the code, the store sees
 * its digest and the current time.
 */
#include "platform/cloud/auth/embedded_auth_backend.h"

#include "platform/clock/clock.h"
#include "platform/cloud/auth/auth_account_store.h"
#include "platform/cloud/auth/auth_action_link.h"
#include "platform/cloud/auth/auth_exception.h"
#include "platform/cloud/auth/auth_input_checks.h"
#include "platform/cloud/auth/auth_secrets.h"
#include "platform/mail/mail_exception.h"
#include "platform/mail/mail_message.h"
#include "platform/mail/mail_transport.h"

#include <QDebug>
#include <QStringList>

namespace quorvalin {

namespace {

// Any mode other than kVerifyEmail gets the reset wording, here and in actionBody, so a new mode
// needs its own branch in both.
QString actionSubject(const QString &mode)
{
    return mode == QLatin1String(AuthActionLink::kVerifyEmail)
        ? QStringLiteral("Verify your e-mail address for Quorvalin")
        : QStringLiteral("Reset your Quorvalin password");
}

QString actionBody(const QString &mode, const QString &link)
{
    const QString what = mode == QLatin1String(AuthActionLink::kVerifyEmail)
        ? QStringLiteral("Open this link to verify your e-mail address:")
        : QStringLiteral("Open this link to choose a new password:");
    // One arg() call fills both places in a single pass, so percent escapes inside the link, such
    // as %20, are not taken for place markers. The hour is only wording here; nothing in this
    // function enforces it.
    return QStringLiteral("Hello,\n\n%1\n\n%2\n\nThe link is valid for one hour and can be used once. "
                          "If you did not ask for it, you can ignore this mail.\n\nQuorvalin\n")
        .arg(what, link);
}

} // namespace

// Neither pointer may be null: the methods below use them directly.
EmbeddedAuthBackend::EmbeddedAuthBackend(std::shared_ptr<AuthAccountStore> store, std::shared_ptr<MailTransport> mail,
                                         QString mailSender)
    : m_store(std::move(store)), m_mail(std::move(mail)), m_mailSender(std::move(mailSender))
{
}

EmbeddedAuthBackend::~EmbeddedAuthBackend() = default;

qint64 EmbeddedAuthBackend::now()
{
    return Clock::instance().nowMicrosecondsSinceEpoch();
}

QCoro::Task<AuthSessionRecord> EmbeddedAuthBackend::openSessionOf(QString sessionToken)
{
    if (sessionToken.isEmpty())
        throw AuthException(AuthException::kNoCurrentUser);
    // One digest serves both lookups, the open session first and then the owner of an ended one.
    const QByteArray digest = AuthSecrets::tokenDigest(sessionToken);
    auto lookup = m_store->session(digest);
    const std::optional<AuthSessionRecord> record = co_await lookup;
    if (record) {
        if (record->user.disabled)
            throw AuthException(AuthException::kUserDisabled);
        const AuthSessionRecord open = *record;
        co_return open;
    }
    // Ended by someone else: the account's state now tells the holder why.
    auto ownerLookup = m_store->endedSessionOwner(digest);
    const std::optional<QString> owner = co_await ownerLookup;
    if (!owner)
        throw AuthException(AuthException::kNoCurrentUser);
    auto accountLookup = m_store->account(*owner);
    const std::optional<AuthUser> account = co_await accountLookup;
    // The session's owner is on record but the account is gone, so the holder hears of that rather
    // than of a plain signed-out state.
    if (!account)
        throw AuthException(AuthException::kUserNotFound);
    if (account->disabled)
        throw AuthException(AuthException::kUserDisabled);
    // A password change or reset ended it.
    throw AuthException(AuthException::kNoCurrentUser);
}

// An age exactly at the limit still passes: the limit is 300,000,000 microseconds, so that age is
// accepted and 300,000,001 throws.
void EmbeddedAuthBackend::requireRecentLogin(const AuthSessionRecord &session)
{
    if (now() - session.authTime > kRecentLoginMicros)
        throw AuthException(AuthException::kRequiresRecentLogin);
}

QCoro::Task<AuthSignIn> EmbeddedAuthBackend::createAccount(QString email, QString password)
{
    const QString normalised = AuthInputChecks::checkedEmail(email);
    AuthInputChecks::checkPasswordStrength(password);
    AuthSignIn signIn;
    signIn.sessionToken = AuthSecrets::newToken();
    // The same instant goes to the store and back to the caller, so both work from one authTime.
    signIn.authTime = now();
    auto creating = m_store->createAccount(normalised, password, AuthSecrets::tokenDigest(signIn.sessionToken), signIn.authTime);
    signIn.user = co_await creating;
    co_return signIn;
}

QCoro::Task<AuthSignIn> EmbeddedAuthBackend::signIn(QString email, QString password)
{
    const QString normalised = AuthInputChecks::checkedEmail(email);
    // Only emptiness is refused here. The strength rule applies where a password is chosen;
    // whether this one matches is for the store to decide.
    if (password.isEmpty())
        throw AuthException(AuthException::kInvalidCredential);
    AuthSignIn signIn;
    signIn.sessionToken = AuthSecrets::newToken();
    signIn.authTime = now();
    auto signingIn = m_store->signIn(normalised, password, AuthSecrets::tokenDigest(signIn.sessionToken), signIn.authTime);
    signIn.user = co_await signingIn;
    co_return signIn;
}

// Gives nullopt for an empty token, a session the store does not find open or a disabled account,
// where openSessionOf throws the reason.
QCoro::Task<std::optional<AuthSessionRecord>> EmbeddedAuthBackend::session(QString sessionToken)
{
    if (sessionToken.isEmpty())
        co_return std::nullopt;
    auto lookup = m_store->session(AuthSecrets::tokenDigest(sessionToken));
    std::optional<AuthSessionRecord> record = co_await lookup;
    if (record && record->user.disabled)
        record.reset();
    co_return record;
}

QCoro::Task<void> EmbeddedAuthBackend::endSession(QString sessionToken)
{
    if (sessionToken.isEmpty())
        co_return;
    auto ending = m_store->endSession(AuthSecrets::tokenDigest(sessionToken));
    co_await ending;
}

QCoro::Task<AuthUser> EmbeddedAuthBackend::reload(QString sessionToken)
{
    auto resolving = openSessionOf(sessionToken);
    const AuthSessionRecord session = co_await resolving;
    const AuthUser user = session.user;
    co_return user;
}

// The uid comes from the session and the address from the caller; the store gets both. Because the
// session is resolved first, an ended one is reported before a malformed address or an empty
// password.
QCoro::Task<AuthSessionRecord> EmbeddedAuthBackend::reauthenticate(QString sessionToken, QString email, QString password)
{
    auto resolving = openSessionOf(sessionToken);
    const AuthSessionRecord session = co_await resolving;
    const QString normalised = AuthInputChecks::checkedEmail(email);
    if (password.isEmpty())
        throw AuthException(AuthException::kInvalidCredential);
    auto checking = m_store->reauthenticate(session.user.uid, normalised, password, AuthSecrets::tokenDigest(sessionToken), now());
    const AuthSessionRecord renewed = co_await checking;
    co_return renewed;
}

QCoro::Task<void> EmbeddedAuthBackend::updatePassword(QString sessionToken, QString newPassword)
{
    auto resolving = openSessionOf(sessionToken);
    const AuthSessionRecord session = co_await resolving;
    // Strength is checked before recency, so a weak password is reported even when the login is
    // too old.
    AuthInputChecks::checkPasswordStrength(newPassword);
    requireRecentLogin(session);
    // The digest of the caller's token goes along so that the store can tell this session from the
    // account's others.
    auto updating = m_store->updatePassword(session.user.uid, newPassword, AuthSecrets::tokenDigest(sessionToken));
    co_await updating;
}

QCoro::Task<void> EmbeddedAuthBackend::deleteAccount(QString sessionToken)
{
    auto resolving = openSessionOf(sessionToken);
    const AuthSessionRecord session = co_await resolving;
    requireRecentLogin(session);
    auto deleting = m_store->deleteAccount(session.user.uid);
    co_await deleting;
}

// The code is issued in the store before the mail is sent, so a failed send leaves an issued code
// behind; a retry issues a new one. Mail goes to the address on the account, not to the argument.
QCoro::Task<void> EmbeddedAuthBackend::sendActionMail(QString mode, QString email)
{
    const QString code = AuthSecrets::newToken();
    const QByteArray digest = AuthSecrets::tokenDigest(code);
    auto issuing = m_store->issueActionCode(email, mode, digest, now());
    const std::optional<AuthUser> account = co_await std::move(issuing);
    if (!account)
        co_return; // unknown address: the same answer as a sent mail
    AuthActionLink actionLink;
    actionLink.mode = mode;
    actionLink.oobCode = code;
    const QString link = actionLink.toString();
    MailMessage message(m_mailSender, QStringList{account->email}, actionSubject(mode), actionBody(mode, link));
    QString failure;
    try {
        auto sending = m_mail->send(std::move(message));
        // Only a MailException becomes a network failure for the caller; other exceptions pass
        // through unchanged.
        co_await std::move(sending);
    } catch (const MailException &error) {
        failure = error.code();
    }
    if (!failure.isEmpty()) {
        qDebug().noquote() << QStringLiteral("The %1 mail could not be sent: %2").arg(mode, failure);
        throw AuthException(AuthException::kNetworkRequestFailed);
    }
}

QCoro::Task<void> EmbeddedAuthBackend::sendEmailVerification(QString sessionToken)
{
    auto resolving = openSessionOf(sessionToken);
    const AuthSessionRecord session = co_await resolving;
    auto sending = sendActionMail(QString::fromLatin1(AuthActionLink::kVerifyEmail), session.user.email);
    co_await sending;
}

QCoro::Task<void> EmbeddedAuthBackend::sendPasswordResetEmail(QString email)
{
    const QString normalised = AuthInputChecks::checkedEmail(email);
    auto sending = sendActionMail(QString::fromLatin1(AuthActionLink::kResetPassword), normalised);
    co_await sending;
}

// No session is needed: the code alone leads to the account, here and in the two methods below.
QCoro::Task<AuthActionRecord> EmbeddedAuthBackend::checkActionCode(QString code)
{
    auto checking = m_store->checkActionCode(AuthSecrets::tokenDigest(code), now());
    const AuthActionRecord action = co_await checking;
    co_return action;
}

// The returned record names the uid and address the code was for, which CloudAuth compares with
// its own user before marking it verified.
QCoro::Task<AuthActionRecord> EmbeddedAuthBackend::applyActionCode(QString code)
{
    auto applying = m_store->applyVerifyEmailCode(AuthSecrets::tokenDigest(code), now());
    const AuthActionRecord action = co_await applying;
    co_return action;
}

QCoro::Task<AuthActionRecord> EmbeddedAuthBackend::confirmPasswordReset(QString code, QString newPassword)
{
    // Checked before the code reaches the store, so a weak password does not use up the code and
    // the same link can be tried again.
    AuthInputChecks::checkPasswordStrength(newPassword);
    auto confirming = m_store->confirmPasswordReset(AuthSecrets::tokenDigest(code), newPassword, now());
    const AuthActionRecord action = co_await confirming;
    co_return action;
}

} // namespace quorvalin
