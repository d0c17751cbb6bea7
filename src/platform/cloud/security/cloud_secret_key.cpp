/*
 * Loads the installation's symmetric key from its file, filling that file with random bytes when
 * it is missing. loadOrCreate starts libsodium, creates the file if needed, then reads the key
 * back from disk whether or not this call made it. Both ways of building a key from outside bytes
 * check the size, so the other code can rely on it. The destructor wipes the bytes once no other
 * copy shares them.
 */
#include "platform/cloud/security/cloud_secret_key.h"

#include "platform/cloud/cloud_exception.h"
#include "platform/files/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace quorvalin {

namespace {

CloudException keyFailure(const QString &what, const QString &path)
{
    return CloudException::failedPrecondition(QStringLiteral("the cloud secret key %1: %2").arg(what, path));
}

// write() may take fewer bytes than asked: if 20 of 32 go out, the next round sends the remaining
// 12. An interrupted call wrote nothing and is simply repeated.
bool writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= size_t(written);
    }
    return true;
}

// Creates the file only when it does not exist yet, so two processes starting together never
// overwrite each other's key; false when it already exists.
bool createKeyFile(const QString &path)
{
    if (!PrivateFiles::makeFolder(QFileInfo(path).absolutePath()))
        throw keyFailure(QStringLiteral("folder cannot be created"), path);
    const QByteArray native = QFile::encodeName(path);
    // O_EXCL makes the existence test and the creation one step, which the earlier check in
    // loadOrCreate cannot do.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST)
            return false;
        throw keyFailure(QStringLiteral("cannot be created"), path);
    }
    unsigned char key[CloudSecretKey::kSize];
    randombytes_buf(key, sizeof key);
    // Success is reported only after fsync, so no secret is sealed with a key that was never
    // flushed to disk.
    const bool written = writeAll(fd, reinterpret_cast<const char *>(key), sizeof key) && ::fsync(fd) == 0;
    // Wiped before the failure check, so the stack copy is cleared on both paths.
    sodium_memzero(key, sizeof key);
    ::close(fd);
    // A partial file left behind would be found at the next start and rejected for its size, so it
    // is removed.
    if (!written) {
        ::unlink(native.constData());
        throw keyFailure(QStringLiteral("cannot be written"), path);
    }
    return true;
}

} // namespace

QString CloudSecretKey::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath(QStringLiteral("cloud-secret.key"));
}

CloudSecretKey CloudSecretKey::loadOrCreate(const QString &path, bool *created)
{
    // Must come before createKeyFile draws random bytes. A repeated call returns 1, which is not a
    // failure.
    if (sodium_init() < 0)
        throw CloudException::internal(QStringLiteral("libsodium cannot start"));
    const bool made = !QFileInfo::exists(path) && createKeyFile(path);
    if (created)
        *created = made;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw keyFailure(QStringLiteral("cannot be read"), path);
    // One byte more than a key tells a longer file from a key.
    const QByteArray bytes = file.read(kSize + 1);
    if (bytes.size() != kSize)
        throw keyFailure(QStringLiteral("has the wrong size"), path);
    return CloudSecretKey(bytes);
}

CloudSecretKey CloudSecretKey::fromBytes(const QByteArray &bytes)
{
    if (bytes.size() != kSize)
        throw CloudException::failedPrecondition(QStringLiteral("the cloud secret key has the wrong size"));
    return CloudSecretKey(bytes);
}

CloudSecretKey::~CloudSecretKey()
{
    // QByteArray shares its data between copies, and data() on a shared array would detach and
    // wipe a fresh copy instead. So only the last holder clears the key.
    if (!m_bytes.isEmpty() && m_bytes.isDetached())
        sodium_memzero(m_bytes.data(), size_t(m_bytes.size()));
}

qint64 CloudSecretKey::checkValue() const
{
    static const char kLabel[] = "quorvalin cloud secret key check";
    unsigned char digest[8];
    // The key is the hash key and the label the message, without its terminating zero. Changing
    // the label would change the value for every existing key.
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char *>(kLabel), sizeof kLabel - 1,
                       reinterpret_cast<const unsigned char *>(m_bytes.constData()), size_t(m_bytes.size()));
    qint64 value;
    std::memcpy(&value, digest, sizeof value);
    return value == 0 ? 1 : value;
}

} // namespace quorvalin
