#pragma once

#include "platform/cloud/auth/auth_backend.h"

namespace quorvalin {

// Authentication by the networked server, as far as this build has it: every operation answers
// "not-implemented", so that no sign-in is decided on this machine for a server's accounts.
class NetworkAuthBackend final : public AuthBackend {
public:
    QCoro::Task<AuthSignIn> createAccount(QString email, QString password) override;
    QCoro::Task<AuthSignIn> signIn(QString email, QString password) override;
    QCoro::Task<std::optional<AuthSessionRecord>> session(QString sessionToken) override;
    QCoro::Task<void> endSession(QString sessionToken) override;
    QCoro::Task<AuthUser> reload(QString sessionToken) override;
    QCoro::Task<AuthSessionRecord> reauthenticate(QString sessionToken, QString email, QString password) override;
    QCoro::Task<void> updatePassword(QString sessionToken, QString newPassword) override;
    QCoro::Task<void> deleteAccount(QString sessionToken) override;
    QCoro::Task<void> sendEmailVerification(QString sessionToken) override;
    QCoro::Task<void> sendPasswordResetEmail(QString email) override;
    QCoro::Task<AuthActionRecord> checkActionCode(QString code) override;
    QCoro::Task<AuthActionRecord> applyActionCode(QString code) override;
    QCoro::Task<AuthActionRecord> confirmPasswordReset(QString code, QString newPassword) override;
};

} // namespace quorvalin
