#pragma once

#include "platform/channels/method_channel.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace quorvalin {

class AuthService;
class PreferenceStore;
class RestoreCredentialsBackend;

// Silent sign-in through a platform restore credential: registered after a sign-in, used at a
// cold start without a signed-in account. The desktop host has no such credential, so there the
// service is made switched off: it answers at once and touches neither the channel nor the
// cloud functions; clearing only forgets the two preference keys.
class RestoreCredentialsService {
public:
    static inline const QString kChannelName = QStringLiteral("com.velmoradev.quorvalin/restore_credentials");
    static inline const QString kSyncedKey = QStringLiteral("has_synced_restore_credential");
    static inline const QString kSyncedUidKey = QStringLiteral("has_synced_restore_credential_uid");

    // auth or preferences null: the process-wide one at the time of each call, so that the
    // long-lived instance() never holds on to a service that was replaced.
    RestoreCredentialsService(bool enabled, AuthService *auth, RestoreCredentialsBackend &backend, PreferenceStore *preferences,
                              BinaryMessenger &messenger = BinaryMessenger::instance());

    // Switched off: this is the desktop host.
    static RestoreCredentialsService &instance();

    bool enabled() const { return m_enabled; }
    QCoro::Task<bool> isSupported();
    // True when an account is signed in afterwards; never fails.
    QCoro::Task<bool> tryRestoreSignIn();
    // Never fails.
    QCoro::Task<void> ensureRestoreCredentialSynced(QString uid, QString displayName, QString email);
    // Never fails.
    QCoro::Task<void> clearRestoreCredential();

private:
    QCoro::Task<std::optional<QString>> apkKeyHashOrigin();
    QCoro::Task<bool> restoreSignIn();
    QCoro::Task<void> register_(QString uid, QString displayName, QString email);
    void markSynced(const QString &uid);
    AuthService &auth() const;
    PreferenceStore &preferences() const;

    bool m_enabled;
    AuthService *m_auth;
    RestoreCredentialsBackend &m_backend;
    PreferenceStore *m_preferences;
    MethodChannel m_channel;
};

} // namespace quorvalin
