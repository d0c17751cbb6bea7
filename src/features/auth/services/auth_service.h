#pragma once

#include "platform/cloud/auth/auth_user.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace quorvalin {

class AuthKeychainRecovery;
class Clock;
class CloudAuth;

// The signed-in user's own account at the cloud sign-in service. Without the cloud it holds no
// sign-in service: reads answer nothing and operations do nothing or fail as documented. Sign-in,
// custom-token sign-in and account creation run under keychain recovery: a "keychain-error" is
// answered by clearing the stored items through the host and trying once more.
class AuthService {
public:
    static constexpr std::chrono::milliseconds kReloadTimeLimit{10000};

    // auth null: local-only mode.
    AuthService(CloudAuth *auth, AuthKeychainRecovery &recovery, Clock &clock);

    // Made on first use, with the default app's sign-in service when the cloud is available.
    static AuthService &instance();
    // Drops the instance (tests); the next instance() makes a new one for the current flag.
    static void resetForTests();
    static void replaceInstanceForTests(std::unique_ptr<AuthService> service);

    bool hasCloud() const { return m_auth != nullptr; }
    std::optional<AuthUser> currentFirebaseUser() const;
    bool isCurrentUserEmailVerified() const;

    // Takes up the sign-in kept from an earlier run, when there is one; nothing without the cloud.
    QCoro::Task<void> restoreSession();
    QCoro::Task<AuthUser> signInWithEmailAndPassword(QString email, QString password);
    QCoro::Task<AuthUser> signInWithCustomToken(QString token);
    // The new account is then the signed-in one.
    QCoro::Task<AuthUser> createUserWithEmailAndPassword(QString email, QString password);
    // At most kReloadTimeLimit, then TimeoutError; "no-current-user" counts as done.
    QCoro::Task<void> reloadCurrentUser();
    QCoro::Task<void> sendEmailVerification();
    QCoro::Task<void> sendPasswordResetEmail(QString email);
    // Sets the new password of the account a reset link was mailed for; the code is used up.
    // PasswordResetUnavailableException without the cloud.
    QCoro::Task<void> confirmPasswordReset(QString code, QString newPassword);
    QCoro::Task<void> reauthenticateWithPassword(QString email, QString password);
    QCoro::Task<void> updatePassword(QString newPassword);
    QCoro::Task<void> signOut();
    // Deletes the signed-in account, which is then signed out; AuthSessionMissingException
    // without one.
    QCoro::Task<void> deleteCurrentUser();

private:
    using SignInOperation = std::function<QCoro::Task<AuthUser>()>;
    QCoro::Task<AuthUser> withKeychainRecovery(SignInOperation operation);
    // The sign-in service when an account is signed in; AuthSessionMissingException otherwise.
    CloudAuth &requireSignedIn() const;

    CloudAuth *m_auth;
    AuthKeychainRecovery &m_recovery;
    Clock &m_clock;
};

} // namespace quorvalin
