#pragma once

#include "platform/secure_storage/secure_storage.h"

#include <map>

namespace quorvalin {

// Secrets in the user's keyring (Secret Service) under the service "com.velmoradev.quorvalin".
// Where no keyring answers (a headless machine) nothing secret goes to disk: the value is kept
// in this process only, and the write says so.
class KeychainSecureStorage final : public SecureStorage {
public:
    static constexpr char kServiceName[] = "com.velmoradev.quorvalin";

    explicit KeychainSecureStorage(QString service = QString::fromLatin1(kServiceName));

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<SecureStorageWrite> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;

private:
    // Whether a keyring service is on the session bus (running or startable). Asked once: on a
    // machine without one, the keyring library only reports unspecific errors, which must not
    // be taken for a keyring that refused.
    QCoro::Task<bool> keyringAvailable();

    QString m_service;
    std::optional<bool> m_keyringAvailable;
    // Values that no keyring could take; they die with the process.
    std::map<QString, QString> m_processOnly;
};

} // namespace quorvalin
