#include "platform/cloud/auth/cloud_auth.h"

#include "platform/clock/clock.h"
#include "platform/cloud/auth/auth_action_link.h"
#include "platform/cloud/auth/auth_exception.h"
#include "platform/cloud/auth/auth_secrets.h"
#include "platform/mail/mail_exception.h"
#include "platform/mail/mail_transport.h"

#include <QDebug>

namespace quorvalin {

namespace {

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
    return QStringLiteral("Hello,\n\n%1\n\n%2\n\nThe link is valid for one hour and can be used once. "
                          "If you did not ask for it, you can ignore this mail.\n\nQuorvalin\n")
        .arg(what, link);
}

} // namespace

QCoro::Task<void> CloudAuth::sendActionMail(QString mode, QString email)
{
    const QString code = AuthSecrets::newToken();
    const QByteArray digest = AuthSecrets::tokenDigest(code);
    auto issuing = m_store->issueActionCode(email, mode, digest, Clock::instance().nowMicrosecondsSinceEpoch());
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
        co_await std::move(sending);
    } catch (const MailException &error) {
        failure = error.code();
    }
    if (!failure.isEmpty()) {
        qDebug().noquote() << QStringLiteral("The %1 mail could not be sent: %2").arg(mode, failure);
        throw AuthException(AuthException::kNetworkRequestFailed);
    }
}

QCoro::Task<void> CloudAuth::sendEmailVerification()
{
    const AuthUser user = requireUser();
    const QString mode = QString::fromLatin1(AuthActionLink::kVerifyEmail);
    auto sending = sendActionMail(mode, user.email);
    co_await std::move(sending);
}

QCoro::Task<void> CloudAuth::sendPasswordResetEmail(QString email)
{
    const QString normalised = checkedEmail(email);
    const QString mode = QString::fromLatin1(AuthActionLink::kResetPassword);
    auto sending = sendActionMail(mode, normalised);
    co_await std::move(sending);
}

QCoro::Task<AuthActionRecord> CloudAuth::checkActionCode(QString code)
{
    return m_store->checkActionCode(AuthSecrets::tokenDigest(code), Clock::instance().nowMicrosecondsSinceEpoch());
}

QCoro::Task<void> CloudAuth::applyActionCode(QString code)
{
    const QByteArray digest = AuthSecrets::tokenDigest(code);
    auto applying = m_store->applyVerifyEmailCode(digest, Clock::instance().nowMicrosecondsSinceEpoch());
    const AuthActionRecord action = co_await std::move(applying);
    if (m_user && m_user->uid == action.uid && m_user->email == action.email) {
        AuthUser user = *m_user;
        user.emailVerified = true;
        setUser(user);
    }
}

QCoro::Task<void> CloudAuth::confirmPasswordReset(QString code, QString newPassword)
{
    checkPasswordStrength(newPassword);
    const QByteArray digest = AuthSecrets::tokenDigest(code);
    auto confirming = m_store->confirmPasswordReset(digest, newPassword, Clock::instance().nowMicrosecondsSinceEpoch());
    const AuthActionRecord action = co_await std::move(confirming);
    // Every session of the account ended with the reset, this instance's too.
    if (m_user && m_user->uid == action.uid) {
        auto signingOut = signOut();
        co_await std::move(signingOut);
    }
}

} // namespace quorvalin
