#pragma once

#include "platform/secure_storage/secure_storage.h"

#include <QStringList>

#include <map>

namespace quorvalin {

// Secrets in memory, for tests. It can act as a machine without a keyring (writes answer
// ProcessOnly) or as a keyring that fails every operation.
class MemorySecureStorage final : public SecureStorage {
public:
    enum class Mode { Keyring, NoKeyring, Failing };

    explicit MemorySecureStorage(Mode mode = Mode::Keyring) : m_mode(mode) {}

    void setMode(Mode mode) { m_mode = mode; }
    QStringList keys() const;
    bool contains(const QString &key) const { return m_values.contains(key); }

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<SecureStorageWrite> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;

private:
    void failIfFailing() const;

    Mode m_mode;
    std::map<QString, QString> m_values;
};

} // namespace quorvalin
