#pragma once

#include "platform/cloud/auth/auth_backend.h"

#include <QByteArray>

#include <memory>

namespace quorvalin {

class AuthAccountStore;
class MailTransport;

// The authentication backend inside this process, over the accounts of the cloud database file
// (AuthAccountStore). Times come from Clock::instance(); action mails go out through the mail
// transport from mailSender. Every client of the file may share one instance.
class EmbeddedAuthBackend : public AuthBackend {
public:
    // How long after the password was given a session may change it or delete the account.
    static constexpr qint64 kRecentLoginMicros = 5LL * 60 * 1000 * 1000;

    EmbeddedAuthBackend(std::shared_ptr<AuthAccountStore> store, std::shared_ptr<MailTransport> mail, QString mailSender);
    ~EmbeddedAuthBackend() override;

    AuthAccountStore &store() { return *m_store; }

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

private:
    static qint64 now();
    // The open session of the token, or the failure that the contract names for it.
    QCoro::Task<AuthSessionRecord> openSessionOf(QString sessionToken);
    static void requireRecentLogin(const AuthSessionRecord &session);
    QCoro::Task<void> sendActionMail(QString mode, QString email);

    std::shared_ptr<AuthAccountStore> m_store;
    std::shared_ptr<MailTransport> m_mail;
    QString m_mailSender;
};

} // namespace quorvalin
