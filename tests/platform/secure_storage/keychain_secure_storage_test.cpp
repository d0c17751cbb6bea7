/*
 * Covers how stored secrets behave when no keyring answers, first with the real storage and then
 * with the in-memory one that imitates it. The write result tells whether a value was persisted or
 * lives only in the process.
 */
#include "platform/secure_storage/keychain_secure_storage.h"
#include "platform/secure_storage/memory_secure_storage.h"
#include "support/coroutines.h"

#include <QDBusConnection>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

TEST(KeychainSecureStorageTest, withoutKeyringValuesLiveInTheProcessOnly)
{
    // A session bus that does not exist: the machine has no keyring to answer.
    QTemporaryDir dir;
    // The socket path lies in an empty folder, so connecting fails. This must come before the
    // first use of sessionBus(), which Qt connects once and then shares across the process; hence
    // the skip below.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + dir.filePath(QStringLiteral("no-bus")).toUtf8());
    if (QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "a session bus is already connected in this process";

    KeychainSecureStorage storage(QStringLiteral("com.velmoradev.quorvalin.tests"));
    const QString key = QStringLiteral("test/token");
    EXPECT_EQ(test::run(storage.write(key, QStringLiteral("s3cret"))), SecureStorageWrite::ProcessOnly);
    EXPECT_EQ(test::run(storage.read(key)), QStringLiteral("s3cret"));
    EXPECT_TRUE(test::run(storage.remove(key)));
    // False the second time, because there was nothing left to remove.
    EXPECT_FALSE(test::run(storage.remove(key)));
    EXPECT_EQ(test::run(storage.read(key)), std::nullopt);

    // Another storage object (a new process, in effect) sees nothing: nothing went to disk.
    test::run(storage.write(key, QStringLiteral("s3cret")));
    // The first object still holds the value here, so the empty read shows that such values belong
    // to one object and are not shared.
    KeychainSecureStorage restarted(QStringLiteral("com.velmoradev.quorvalin.tests"));
    EXPECT_EQ(test::run(restarted.read(key)), std::nullopt);
}

TEST(MemorySecureStorageTest, modesActLikeTheKeyringsTheyStandFor)
{
    MemorySecureStorage storage;
    EXPECT_EQ(test::run(storage.write(QStringLiteral("k"), QStringLiteral("v"))), SecureStorageWrite::Persisted);
    storage.setMode(MemorySecureStorage::Mode::NoKeyring);
    // Overwrites the persisted "v"; the read must return the newer "w".
    EXPECT_EQ(test::run(storage.write(QStringLiteral("k"), QStringLiteral("w"))), SecureStorageWrite::ProcessOnly);
    EXPECT_EQ(test::run(storage.read(QStringLiteral("k"))), QStringLiteral("w"));
    storage.setMode(MemorySecureStorage::Mode::Failing);
    EXPECT_THROW(test::run(storage.read(QStringLiteral("k"))), SecureStorageException);
}

} // namespace
