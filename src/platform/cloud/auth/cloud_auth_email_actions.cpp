#include "platform/cloud/auth/cloud_auth.h"

#include "platform/cloud/auth/auth_backend.h"

namespace quorvalin {

QCoro::Task<void> CloudAuth::sendEmailVerification()
{
    const QString token = requireSessionToken();
    auto sending = m_backend->sendEmailVerification(token);
    co_await std::move(sending);
}

QCoro::Task<void> CloudAuth::sendPasswordResetEmail(QString email)
{
    return m_backend->sendPasswordResetEmail(std::move(email));
}

QCoro::Task<AuthActionRecord> CloudAuth::checkActionCode(QString code)
{
    return m_backend->checkActionCode(std::move(code));
}

QCoro::Task<void> CloudAuth::applyActionCode(QString code)
{
    auto applying = m_backend->applyActionCode(std::move(code));
    const AuthActionRecord action = co_await std::move(applying);
    // Another instance of this account learns of the flag at its next reload.
    if (m_user && m_user->uid == action.uid && m_user->email == action.email) {
        AuthUser user = *m_user;
        user.emailVerified = true;
        setUser(user);
    }
}

QCoro::Task<void> CloudAuth::confirmPasswordReset(QString code, QString newPassword)
{
    auto confirming = m_backend->confirmPasswordReset(std::move(code), std::move(newPassword));
    const AuthActionRecord action = co_await std::move(confirming);
    // Every session of the account ended with the reset, this instance's too.
    if (m_user && m_user->uid == action.uid) {
        auto signingOut = signOut();
        co_await std::move(signingOut);
    }
}

} // namespace quorvalin
