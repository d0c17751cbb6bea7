#pragma once

#include <QString>

#include <QCoroTask>

#include <exception>
#include <memory>
#include <optional>

namespace quorvalin {

// Where a written secret ended up.
enum class SecureStorageWrite {
    // In the user's keyring: it survives a restart.
    Persisted,
    // No keyring answered; the value lives in this process only and is gone at exit. Nothing
    // was written to disk.
    ProcessOnly,
};

// The keyring answered but refused or failed the operation. The text never holds the value.
class SecureStorageException : public std::exception {
public:
    explicit SecureStorageException(QString reason) : m_reason(std::move(reason)), m_what(m_reason.toUtf8()) {}
    const QString &reason() const { return m_reason; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_reason;
    QByteArray m_what;
};

// Secrets by key (tokens, passwords of services). Every operation is asynchronous and completes
// on the caller's thread.
class SecureStorage {
public:
    virtual ~SecureStorage() = default;

    // The process-wide storage: the user's keyring unless a test installed another.
    static std::shared_ptr<SecureStorage> instance();
    // Installs another storage (tests); nullptr puts the keyring storage back on next use.
    static void setInstance(std::shared_ptr<SecureStorage> storage);

    // The stored value, or nothing when the key holds none.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<SecureStorageWrite> write(QString key, QString value) = 0;
    // True when the key held a value that is now gone.
    virtual QCoro::Task<bool> remove(QString key) = 0;
};

} // namespace quorvalin
