/*
 * Recognizes a keychain failure among sign-in errors and asks the host, over a method channel, to
 * clear the stored items; retrying is left to the caller.
 */
#include "features/auth/services/auth_keychain_recovery.h"

#include "platform/cloud/auth/auth_exception.h"

namespace quorvalin {

AuthKeychainRecovery::AuthKeychainRecovery(bool enabled, BinaryMessenger &messenger)
    : m_enabled(enabled), m_channel(kChannelName, messenger)
{
}

AuthKeychainRecovery &AuthKeychainRecovery::instance()
{
    static AuthKeychainRecovery recovery;
    return recovery;
}

// An exception_ptr can be inspected only by rethrowing it, so the pointer must not be null. Other
// exception types simply answer false.
bool AuthKeychainRecovery::isKeychainError(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AuthException &authError) {
        return authError.code() == QLatin1String(AuthException::kKeychainError);
    } catch (...) {
        return false;
    }
}

QCoro::Task<bool> AuthKeychainRecovery::recover()
{
    if (!m_enabled)
        co_return false;
    auto calling = m_channel.invokeMethod(kClearMethod);
    const MethodResult result = co_await calling;
    co_return result.isSuccess();
}

} // namespace quorvalin
