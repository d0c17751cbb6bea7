#pragma once

#include "platform/channels/method_channel.h"

#include <QCoroTask>

#include <exception>

namespace quorvalin {

// Asks the host program to delete the stored sign-in items when the platform cannot read them
// any more ("keychain-error"), so that one more attempt can start clean.
class AuthKeychainRecovery {
public:
    static inline const QString kChannelName = QStringLiteral("com.velmoradev.quorvalin/auth_keychain");
    static inline const QString kClearMethod = QStringLiteral("clearFirebaseAuthItems");

    explicit AuthKeychainRecovery(bool enabled = true, BinaryMessenger &messenger = BinaryMessenger::instance());

    static AuthKeychainRecovery &instance();

    bool enabled() const { return m_enabled; }
    static bool isKeychainError(const std::exception_ptr &error);
    // True when the host answered normally; false when switched off or on any error, including
    // a host without a handler. The host's boolean itself is not looked at.
    QCoro::Task<bool> recover();

private:
    bool m_enabled;
    MethodChannel m_channel;
};

} // namespace quorvalin
