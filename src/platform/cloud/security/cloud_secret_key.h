#pragma once

#include <QByteArray>
#include <QString>

namespace quorvalin {

// The installation's key for secrets stored in cloud documents: 32 random bytes in a file of
// their own, outside the database file, readable by the user only. A copy of the database alone
// reveals no secret; losing the key file loses the secrets (not the rest of the documents).
class CloudSecretKey {
public:
    static constexpr int kSize = 32;

    // cloud-secret.key in the user's config directory.
    static QString defaultPath();
    // Reads the key file, creating it (exclusively, mode 0600) when it does not exist. Fails with
    // CloudException "failed-precondition" for a file that cannot be read, created or has the
    // wrong size; the message names the file, never its contents.
    // created tells whether this call made the file.
    static CloudSecretKey loadOrCreate(const QString &path, bool *created = nullptr);
    // Fails with "failed-precondition" unless the bytes have the key's size.
    static CloudSecretKey fromBytes(const QByteArray &bytes);

    CloudSecretKey(const CloudSecretKey &) = default;
    CloudSecretKey &operator=(const CloudSecretKey &) = default;
    ~CloudSecretKey();

    const QByteArray &bytes() const { return m_bytes; }
    // A keyed digest of a fixed text, never zero: a database remembers it to recognise a wrong key.
    qint64 checkValue() const;

private:
    explicit CloudSecretKey(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    QByteArray m_bytes;
};

} // namespace quorvalin
