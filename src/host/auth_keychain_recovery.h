#pragma once

#include "platform/channels/method_result.h"

#include <QStringList>

#include <QCoroTask>

#include <memory>

namespace quorvalin {
class BinaryMessenger;
class SecureStorage;
} // namespace quorvalin

// The application library has its own AuthKeychainRecovery, the caller of this channel.
namespace quorvalin::host {

// The host's side of the keychain recovery channel: when the application cannot use its stored
// sign-in, it asks the host to delete the authentication service's own items from secure
// storage so that a new sign-in starts clean. Items are deleted by their exact keys only; no
// search that could reach another application's items is made.
class AuthKeychainRecovery {
public:
    static constexpr char kChannelName[] = "com.velmoradev.quorvalin/auth_keychain";
    static constexpr char kClearMethod[] = "clearFirebaseAuthItems";

    AuthKeychainRecovery(std::shared_ptr<SecureStorage> storage, QStringList keys);

    // Installs the channel's handler on the messenger for the life of the process. The storage
    // defaults to the process-wide secure storage; the keys to the authentication service's own.
    static void registerWith(BinaryMessenger &messenger, std::shared_ptr<SecureStorage> storage = {});

    // True when at least one item was deleted.
    QCoro::Task<bool> clearFirebaseAuthItems();
    QCoro::Task<MethodResult> handle(MethodCall call);

private:
    std::shared_ptr<SecureStorage> m_storage;
    QStringList m_keys;
};

} // namespace quorvalin::host
