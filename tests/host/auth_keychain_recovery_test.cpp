/*
 * Checks the channel method that removes the stored sign-in session from secure storage and
 * answers whether it removed anything. The fixture registers the handler on its own messenger with
 * an in-memory store, so calls take the same channel route as in the app without touching a real
 * keyring. The last test uses the shared messenger instead, to see that opening the main window
 * installs the handler.
 */
#include "core/app/app_entry_point.h"
#include "host/auth_keychain_recovery.h"
#include "host/main_app_window.h"
#include "platform/channels/method_channel.h"
#include "platform/cloud/auth/cloud_auth.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "platform/secure_storage/memory_secure_storage.h"
#include "support/coroutines.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

using namespace quorvalin;
using quorvalin::host::AuthKeychainRecovery;

namespace {

const QString kChannel = QStringLiteral("com.velmoradev.quorvalin/auth_keychain");
// Taken from CloudAuth, so the tests follow the key under which the session is really stored.
const QString kSessionKey = QString::fromLatin1(CloudAuth::kSessionTokenKey);

class AuthKeychainRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store starts without a session token; tests that need one write it themselves.
        storage = std::make_shared<MemorySecureStorage>();
        AuthKeychainRecovery::registerWith(messenger, storage);
        // Items of others, and keys that only resemble ours, must survive.
        for (const QString &key : {QStringLiteral("com.example.other/firebase_auth"), kSessionKey + QStringLiteral(" "),
                                   kSessionKey.toUpper(), QStringLiteral("archive_smtp_password")})
            test::run(storage->write(key, QStringLiteral("value of ") + key));
    }

    // Sends the method without arguments through the fixture's messenger and waits for the reply,
    // so storage can be inspected as soon as this returns.
    MethodResult call(const QString &method)
    {
        return test::run(MethodChannel(kChannel, messenger).invokeMethod(method));
    }

    BinaryMessenger messenger;
    std::shared_ptr<MemorySecureStorage> storage;
};

TEST_F(AuthKeychainRecoveryTest, deletesOnlyOurOwnItemsAndSaysWhetherItDid)
{
    test::run(storage->write(kSessionKey, QStringLiteral("token")));
    // Read from the store itself, so it has the store's own order and can be compared directly
    // with later key lists. The session key is taken out because it is the one that should
    // disappear.
    const QStringList othersBefore = [&] {
        QStringList keys = storage->keys();
        keys.removeAll(kSessionKey);
        return keys;
    }();

    const MethodResult first = call(QStringLiteral("clearFirebaseAuthItems"));
    ASSERT_TRUE(first.isSuccess());
    // True means an item was deleted. The second call finds none left and answers false, which is
    // still a successful reply and not an error.
    EXPECT_EQ(first.value(), QVariant(true));
    EXPECT_FALSE(storage->contains(kSessionKey));
    EXPECT_EQ(storage->keys(), othersBefore);

    const MethodResult second = call(QStringLiteral("clearFirebaseAuthItems"));
    ASSERT_TRUE(second.isSuccess());
    EXPECT_EQ(second.value(), QVariant(false));
    EXPECT_EQ(storage->keys(), othersBefore);
}

TEST_F(AuthKeychainRecoveryTest, otherMethodNamesAreNotImplemented)
{
    // A token is present so that a name accepted by mistake would show up as a deletion too. The
    // names differ from the real one by a blank, by case or by one letter, so matching has to be
    // exact.
    test::run(storage->write(kSessionKey, QStringLiteral("token")));
    for (const QString &method : {QStringLiteral("clearFirebaseAuthItems "), QStringLiteral("ClearFirebaseAuthItems"),
                                  QStringLiteral("clearfirebaseauthitems"), QStringLiteral(" clearFirebaseAuthItems"),
                                  QStringLiteral("clearFirebaseAuthItem"), QString()}) {
        EXPECT_TRUE(call(method).isNotImplemented()) << method.toStdString();
    }
    EXPECT_TRUE(storage->contains(kSessionKey));
}

TEST_F(AuthKeychainRecoveryTest, failingKeyringAnswersFalse)
{
    test::run(storage->write(kSessionKey, QStringLiteral("token")));
    // Switched after the write, so that the token is in place before the store begins to fail.
    storage->setMode(MemorySecureStorage::Mode::Failing);
    const MethodResult result = call(QStringLiteral("clearFirebaseAuthItems"));
    // A storage failure reaches the caller as a plain false, the same answer as when there was
    // nothing to delete, and not as a channel error.
    ASSERT_TRUE(result.isSuccess());
    EXPECT_EQ(result.value(), QVariant(false));
}

TEST(AuthKeychainRecoveryWindowTest, mainWindowInstallsTheChannel)
{
    // This messenger is shared by the whole process. An empty handler clears what may have been
    // registered earlier, so the check at the end can pass only through the window.
    BinaryMessenger::instance().setHandler(kChannel, {});
    PreferenceStore preferences(std::make_shared<MemoryPreferenceBackend>());
    QQmlEngine engine;
    // Kept in a variable declared before the window, so the component lives until the window has
    // been destroyed.
    const std::unique_ptr<QQmlComponent> rootTypes = prepareApplicationEngine(engine);
    MainAppWindow window(preferences, engine);
    window.awakeFromNib();
    EXPECT_TRUE(BinaryMessenger::instance().hasHandler(kChannel));
}

} // namespace
