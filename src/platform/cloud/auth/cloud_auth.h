#pragma once

#include "platform/cloud/auth/auth_account_store.h"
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

class MailTransport;
class SecureStorage;

// The authentication service of one named app instance: e-mail and password accounts, the
// signed-in account of this instance, e-mail verification and password reset by mailed links.
//
// The default instance keeps its sign-in across restarts: a random session token, stored in the
// database only as a digest, is kept in secure storage (without a keyring the sign-in lasts for
// this process). Other instances ("QuorvalinUserProvisioning") share the accounts but keep their
// sign-in in memory, so creating an account there leaves the default instance's user alone.
//
// Every operation is a coroutine on the UI thread; hashing and storage run on the store's
// worker. Failures are AuthException with the code of the failure.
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
    // Changing the password or deleting the account needs a password given this recently.
    static constexpr qint64 kRecentLoginMicros = 5LL * 60 * 1000 * 1000;
    static constexpr int kMinimumPasswordLength = 6;

    // Sets the options of the instances created from now on. Existing instances are dropped:
    // call it at start-up (or in a test) before the first use.
    static void configure(CloudAuthOptions options);
    static CloudAuth &instance();
    // The instance of that name, created on first use with the configured options.
    static CloudAuth &instanceFor(const QString &appName);
    static bool hasInstance(const QString &appName);
    // Drops every instance and the options (tests).
    static void resetInstances();
    static QString defaultDatabasePath();
    // Every key under which this service keeps items in secure storage.
    static QStringList secureStorageKeys();

    CloudAuth(QString appName, std::shared_ptr<AuthAccountStore> store, std::shared_ptr<SecureStorage> storage,
              std::shared_ptr<MailTransport> mail, QString mailSender, QObject *parent = nullptr);
    ~CloudAuth() override;

    const QString &appName() const { return m_appName; }
    bool persistsSession() const;
    AuthAccountStore &store() { return *m_store; }

    std::optional<AuthUser> currentUser() const { return m_user; }
    // The signed-in account's uid, empty when no one is signed in.
    QString uid() const { return m_uid.value(); }
    QBindable<QString> bindableUid() { return &m_uid; }
    std::optional<QString> currentUid() const;
    // The digest of this instance's session token, empty when no one is signed in: with the uid it
    // names the sign-in that the database checks on every request.
    QByteArray sessionDigest() const { return m_session.digest; }
    // What the database requests of this instance carry: its session token (empty when signed out).
    CloudCredentials credentials() const { return CloudCredentials{m_session.token}; }
    bool isSignedIn() const { return m_user.has_value(); }
    bool isEmailVerified() const { return m_user && m_user->emailVerified; }
    // False when the sign-in will not outlive this process (no keyring answered).
    bool isSessionPersisted() const { return m_sessionPersisted; }

    // Signs in again with the token kept in secure storage, when it is still valid.
    QCoro::Task<void> restoreSession();

    QCoro::Task<AuthUser> createUserWithEmailAndPassword(QString email, QString password);
    QCoro::Task<AuthUser> signInWithEmailAndPassword(QString email, QString password);
    // Switched off on the desktop: always "not-implemented".
    QCoro::Task<AuthUser> signInWithCustomToken(QString token);
    // Never fails: the local sign-in ends even when the storage cannot be reached.
    QCoro::Task<void> signOut();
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
    QCoro::Task<void> updatePassword(QString newPassword);
    QCoro::Task<void> deleteAccount();

    // The e-mail address as accounts keep it: trimmed and lower-cased.
    static QString normalizeEmail(const QString &email);

Q_SIGNALS:
    void currentUserChanged();

private:
    struct Session {
        QString token;
        QByteArray digest;
    };

    static Session newSession();
    static QString checkedEmail(const QString &email);
    static void checkPasswordStrength(const QString &password);
    const AuthUser &requireUser() const;
    void requireRecentLogin() const;
    QCoro::Task<void> adoptSession(AuthUser user, Session session, qint64 authTime);
    QCoro::Task<void> forgetStoredToken();
    void setUser(std::optional<AuthUser> user);
    void clearLocalSession();
    QCoro::Task<void> sendActionMail(QString mode, QString email);

    QString m_appName;
    std::shared_ptr<AuthAccountStore> m_store;
    std::shared_ptr<SecureStorage> m_storage; // null: the session lives in memory only
    std::shared_ptr<MailTransport> m_mail;
    QString m_mailSender;

    std::optional<AuthUser> m_user;
    Session m_session;
    qint64 m_authTime = 0;
    bool m_sessionPersisted = false;
    Q_OBJECT_BINDABLE_PROPERTY(CloudAuth, QString, m_uid, &CloudAuth::currentUserChanged)
};

} // namespace quorvalin
