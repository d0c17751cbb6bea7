/*
 * Serves one channel method that deletes a given list of secure storage keys and reports whether
 * any went. registerWith binds a shared object to the messenger, and handle passes the matching
 * call on to clearFirebaseAuthItems, which awaits the removals one after another.
 */
#include "host/auth_keychain_recovery.h"

#include "platform/channels/method_channel.h"
#include "platform/cloud/auth/cloud_auth.h"
#include "platform/secure_storage/secure_storage.h"

#include <QDebug>

namespace quorvalin::host {

AuthKeychainRecovery::AuthKeychainRecovery(std::shared_ptr<SecureStorage> storage, QStringList keys)
    : m_storage(std::move(storage)), m_keys(std::move(keys))
{
}

void AuthKeychainRecovery::registerWith(BinaryMessenger &messenger, std::shared_ptr<SecureStorage> storage)
{
    auto recovery = std::make_shared<AuthKeychainRecovery>(storage ? std::move(storage) : SecureStorage::instance(),
                                                           CloudAuth::secureStorageKeys());
    // The captured shared_ptr keeps the object alive after registerWith returns, for as long as
    // the handler is held.
    MethodChannel(QString::fromLatin1(kChannelName), messenger)
        .setAsyncMethodCallHandler([recovery](MethodCall call) { return recovery->handle(std::move(call)); });
}

QCoro::Task<MethodResult> AuthKeychainRecovery::handle(MethodCall call)
{
    if (call.method != QLatin1String(kClearMethod))
        co_return MethodResult::notImplemented();
    auto clearing = clearFirebaseAuthItems();
    const bool deleted = co_await clearing;
    // False is still a success reply: it says that no item was deleted, not that the call failed.
    co_return MethodResult::success(deleted);
}

QCoro::Task<bool> AuthKeychainRecovery::clearFirebaseAuthItems()
{
    bool deleted = false;
    for (const QString &key : m_keys) {
        // The try stands inside the loop so one failure costs one key: if the first is removed,
        // the second throws and the third reports false, the result is true.
        try {
            auto removing = m_storage->remove(key);
            if (co_await std::move(removing))
                deleted = true;
        } catch (const SecureStorageException &error) {
            // A failed delete only does not count; the other items are still tried.
            qDebug() << "Keychain recovery could not delete" << key << ":" << error.reason();
        }
    }
    co_return deleted;
}

} // namespace quorvalin::host
