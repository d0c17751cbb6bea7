/*
 * Keeps secrets in the user's keyring through QtKeychain and falls back to a map in this process
 * when no keyring is there. read() looks in the map before the keyring, so write() has to drop the
 * map's entry once the keyring holds the value. Keyring work waits for keyringAvailable(), whose
 * answer is cached, and then runs a job through runJob(). A missing keyring is an ordinary result,
 * while any other failure of the keyring is thrown as SecureStorageException.
 */
#include "platform/secure_storage/keychain_secure_storage.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDebug>

#include <QCoroDBusPendingCall>
#include <QCoroSignal>

#include <qt6keychain/keychain.h>

namespace quorvalin {

namespace {

// No keyring on this machine (or none that answers): the caller falls back to process memory.
bool isNoKeyring(QKeychain::Error error)
{
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented;
}

// The job is taken by reference and lives in the caller's coroutine frame, so the caller must
// await this task before the job goes out of scope. Auto-deletion is off for the same reason, and
// because the caller still reads the job's text or error afterwards.
template <typename Job> QCoro::Task<QKeychain::Error> runJob(Job &job)
{
    // A job that is never run from the queue would leave us waiting: start it explicitly and
    // wait for its single finished signal.
    job.setAutoDelete(false);
    // With the fallback on, QtKeychain could store the secret unencrypted when it finds no keyring
    // backend.
    job.setInsecureFallback(false);
    job.start();
    auto finished = qCoro(&job, &QKeychain::Job::finished);
    co_await finished;
    co_return job.error();
}

// Returns the slot itself, not a copy, so that instance() and setInstance() change the same
// pointer.
std::shared_ptr<SecureStorage> &storedInstance()
{
    static std::shared_ptr<SecureStorage> storage;
    return storage;
}

} // namespace

std::shared_ptr<SecureStorage> SecureStorage::instance()
{
    auto &storage = storedInstance();
    if (!storage)
        storage = std::make_shared<KeychainSecureStorage>();
    return storage;
}

void SecureStorage::setInstance(std::shared_ptr<SecureStorage> storage)
{
    storedInstance() = std::move(storage);
}

KeychainSecureStorage::KeychainSecureStorage(QString service) : m_service(std::move(service)) {}

QCoro::Task<bool> KeychainSecureStorage::keyringAvailable()
{
    if (m_keyringAvailable)
        co_return *m_keyringAvailable;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bool available = false;
    if (bus.isConnected()) {
        static const QStringList keyringServices{QStringLiteral("org.freedesktop.secrets"),
                                                 QStringLiteral("org.kde.kwalletd5"),
                                                 QStringLiteral("org.kde.kwalletd6")};
        for (const char *method : {"ListNames", "ListActivatableNames"}) {
            const QDBusMessage request = QDBusMessage::createMethodCall(
                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                QStringLiteral("org.freedesktop.DBus"), QString::fromLatin1(method));
            // The timeout is in milliseconds and counts per call, so two unanswered calls can take
            // about ten seconds.
            QDBusPendingCall pending = bus.asyncCall(request, 5000);
            const QDBusMessage reply = co_await pending;
            // An error or timeout reply names no keyring service, and value(0) tolerates an empty
            // argument list, so a failed call counts as finding no keyring.
            const QStringList names = reply.arguments().value(0).toStringList();
            for (const QString &service : keyringServices)
                available = available || names.contains(service);
        }
    }
    if (!available)
        qDebug() << "Secure storage: no keyring on the session bus; secrets are kept for this process only";
    m_keyringAvailable = available;
    co_return available;
}

QCoro::Task<std::optional<QString>> KeychainSecureStorage::read(QString key)
{
    // An entry here comes from a write that found no keyring, so it is newer than whatever the
    // keyring may hold.
    if (const auto it = m_processOnly.find(key); it != m_processOnly.end()) {
        // A copy first: GCC 12 moves from the operand of co_return even when it is not a local.
        const QString value = it->second;
        co_return value;
    }
    auto checking = keyringAvailable();
    if (!co_await checking)
        co_return std::nullopt;
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(key);
    auto runningJob = runJob(job);
    const QKeychain::Error error = co_await runningJob;
    if (error == QKeychain::NoError)
        co_return std::optional<QString>(job.textData());
    if (error == QKeychain::EntryNotFound || isNoKeyring(error))
        co_return std::nullopt;
    throw SecureStorageException(job.errorString());
}

QCoro::Task<SecureStorageWrite> KeychainSecureStorage::write(QString key, QString value)
{
    // This start value sends a write that skips the keyring into the ProcessOnly branch below.
    QKeychain::Error error = QKeychain::NoBackendAvailable;
    QString errorText;
    auto checking = keyringAvailable();
    if (co_await checking) {
        QKeychain::WritePasswordJob job(m_service);
        job.setKey(key);
        job.setTextData(value);
        auto running = runJob(job);
        error = co_await running;
        // The job ends with this block, so its text is copied out for the throw at the end.
        errorText = job.errorString();
    }
    if (error == QKeychain::NoError) {
        // A leftover process copy would hide the new keyring value from read().
        m_processOnly.erase(key);
        co_return SecureStorageWrite::Persisted;
    }
    if (isNoKeyring(error)) {
        qDebug() << "Secure storage: no keyring answers; the value of" << key
                 << "is kept for this process only";
        m_processOnly.insert_or_assign(key, value);
        co_return SecureStorageWrite::ProcessOnly;
    }
    throw SecureStorageException(errorText);
}

QCoro::Task<bool> KeychainSecureStorage::remove(QString key)
{
    // Remembered because a key held only in the map must still answer true when the keyring has no
    // entry for it.
    bool removed = m_processOnly.erase(key) > 0;
    auto checking = keyringAvailable();
    if (!co_await checking)
        co_return removed;
    // The keyring's delete does not say whether there was anything to delete; ask first.
    QKeychain::ReadPasswordJob probe(m_service);
    probe.setKey(key);
    auto runningProbe = runJob(probe);
    const QKeychain::Error probeError = co_await runningProbe;
    if (probeError == QKeychain::EntryNotFound || isNoKeyring(probeError))
        co_return removed;
    if (probeError != QKeychain::NoError)
        throw SecureStorageException(probe.errorString());

    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(key);
    auto runningJob = runJob(job);
    const QKeychain::Error error = co_await runningJob;
    if (error == QKeychain::NoError)
        co_return true;
    // The entry can vanish between the probe and the delete; then only the process copy decides
    // the answer.
    if (error == QKeychain::EntryNotFound || isNoKeyring(error))
        co_return removed;
    throw SecureStorageException(job.errorString());
}

} // namespace quorvalin
