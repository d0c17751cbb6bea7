#pragma once

#include "platform/cloud/auth/auth_action_record.h"
#include "platform/cloud/auth/auth_input_checks.h"
#include "platform/cloud/auth/auth_sign_in.h"
#include "platform/cloud/auth/auth_user.h"
#include "platform/cloud/auth/cloud_auth_options.h"
#include "platform/cloud/cloud_credentials.h"

#include <QObject>
#include <QProperty>
#include <QStringList>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace quorvalin {

class AuthBackend;
class SecureStorage;

// The authentication client of one named app instance: e-mail and password accounts, the
// signed-in account of this instance, e-mail verification and password reset by mailed links.
// Every decision (input, passwords, limits, recent login, sessions, mail) is the AuthBackend's;
// this side keeps the signed-in user and the session token the backend issued, and presents
// the token with every call of the signed-in user.
//
// The default instance keeps its sign-in across restarts: the session token is kept in secure
// storage (without a keyring the sign-in lasts for this process). Other instances
// ("QuorvalinUserProvisioning") share the backend but keep their sign-in in memory, so creating
// an account there leaves the default instance's user alone.
//
// Every operation is a coroutine on the UI thread. Failures are AuthException with the code of
// the failure (see AuthBackend), and "keychain-error" when the token cannot be kept.
class CloudAuth : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString uid READ uid NOTIFY currentUserChanged BINDABLE bindableUid)
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY currentUserChanged)
    Q_PROPERTY(bool emailVerified READ isEmailVerified NOTIFY currentUserChanged)

public:
    static constexpr char kDefaultAppName[] = "[DEFAULT]";
    static constexpr char kProvisioningAppName[] = "QuorvalinUserProvisioning";
    // The secure-storage key of the default instance's session token.
    static constexpr char kSessionTokenKey[] = "cloud_auth/session_token/[DEFAULT]";
    static constexpr int kMinimumPasswordLength = AuthInputChecks::kMinimumPasswordLength;

    // Sets the options of the instances created from now on. Existing instances are dropped:
    // call it at start-up (or in a test) before the first use.
    static void configure(CloudAuthOptions options);
    static CloudAuth &instance();
    // The instance of that name, created on first use with the configured options. All
    // instances share one backend: the configured one, or an EmbeddedAuthBackend on the database.
    static CloudAuth &instanceFor(const QString &appName);
    static bool hasInstance(const QString &appName);
    // Drops every instance and the options (tests).
    static void resetInstances();
    static QString defaultDatabasePath();
    // Every key under which this service keeps items in secure storage.
    static QStringList secureStorageKeys();

    // storage null: the sign-in lives in memory only.
    CloudAuth(QString appName, std::shared_ptr<AuthBackend> backend, std::shared_ptr<SecureStorage> storage,
              QObject *parent = nullptr);
    ~CloudAuth() override;

    const QString &appName() const { return m_appName; }
    bool persistsSession() const;
    AuthBackend &backend() { return *m_backend; }

    std::optional<AuthUser> currentUser() const { return m_user; }
    // The signed-in account's uid, empty when no one is signed in.
    QString uid() const { return m_uid.value(); }
    QBindable<QString> bindableUid() { return &m_uid; }
    std::optional<QString> currentUid() const;
    // The session token of this instance's sign-in, empty when no one is signed in: what a
    // request presents so that the backend knows its caller.
    CloudCredentials credentials() const { return CloudCredentials{m_sessionToken}; }
    bool isSignedIn() const { return m_user.has_value(); }
    bool isEmailVerified() const { return m_user && m_user->emailVerified; }
    // False when the sign-in will not outlive this process (no keyring answered).
    bool isSessionPersisted() const { return m_sessionPersisted; }

    // Signs in again with the token kept in secure storage, when its session is still open; a
    // token of an ended session is let go.
    QCoro::Task<void> restoreSession();

    QCoro::Task<AuthUser> createUserWithEmailAndPassword(QString email, QString password);
    QCoro::Task<AuthUser> signInWithEmailAndPassword(QString email, QString password);
    // Switched off on the desktop: always "not-implemented".
    QCoro::Task<AuthUser> signInWithCustomToken(QString token);
    // Never fails: the local sign-in ends even when the storage cannot be reached.
    QCoro::Task<void> signOut();
    // When the backend reports the session over (account deleted or disabled, session ended),
    // this instance signs out before passing the failure on.
    QCoro::Task<void> reload();

    // E-mail actions: links mailed for verification and password reset, and the codes they carry.
    QCoro::Task<void> sendEmailVerification();
    // For an address without an account this answers as if the mail had been sent.
    QCoro::Task<void> sendPasswordResetEmail(QString email);
    // The action and address of a code that is still valid; the code stays unused.
    QCoro::Task<AuthActionRecord> checkActionCode(QString code);
    // Uses a verify-email code.
    QCoro::Task<void> applyActionCode(QString code);
    QCoro::Task<void> confirmPasswordReset(QString code, QString newPassword);

    QCoro::Task<void> reauthenticateWithPassword(QString email, QString password);
    // Both need a recent password (see AuthBackend); deleting signs this instance out.
    QCoro::Task<void> updatePassword(QString newPassword);
    QCoro::Task<void> deleteAccount();

    // The e-mail address as accounts keep it: trimmed and lower-cased.
    static QString normalizeEmail(const QString &email);

Q_SIGNALS:
    void currentUserChanged();

private:
    // The token of this instance's sign-in; "no-current-user" when signed out.
    QString requireSessionToken() const;
    // Makes the new sign-in this instance's. Fails with "keychain-error" when the token cannot be
    // kept; the caller then undoes the sign-in at the backend.
    QCoro::Task<void> adoptSession(AuthSignIn signIn);
    // Never fails: a session the backend could not end only lingers there, unheld.
    QCoro::Task<void> endSessionQuietly(QString sessionToken);
    QCoro::Task<void> forgetStoredToken();
    void setUser(std::optional<AuthUser> user);
    void clearLocalSession();

    QString m_appName;
    std::shared_ptr<AuthBackend> m_backend;
    std::shared_ptr<SecureStorage> m_storage; // null: the session lives in memory only

    std::optional<AuthUser> m_user;
    QString m_sessionToken;
    bool m_sessionPersisted = false;
    Q_OBJECT_BINDABLE_PROPERTY(CloudAuth, QString, m_uid, &CloudAuth::currentUserChanged)
};

} // namespace quorvalin
