/*
 * Implements the storage interface on a sorted map, with a mode that decides how each operation
 * answers. read(), write() and remove() call failIfFailing() before they touch the map, so a
 * failing storage keeps its contents unchanged.
 */
#include "platform/secure_storage/memory_secure_storage.h"

namespace quorvalin {

QStringList MemorySecureStorage::keys() const
{
    QStringList result;
    for (const auto &[key, value] : m_values)
        result.append(key);
    return result;
}

// Called inside coroutines, so the exception is kept in the task and reaches the caller at
// co_await.
void MemorySecureStorage::failIfFailing() const
{
    if (m_mode == Mode::Failing)
        throw SecureStorageException(QStringLiteral("The keyring refused the operation."));
}

QCoro::Task<std::optional<QString>> MemorySecureStorage::read(QString key)
{
    failIfFailing();
    const auto it = m_values.find(key);
    if (it == m_values.end())
        co_return std::nullopt;
    // A copy first: GCC 12 moves from the operand of co_return even when it is not a local.
    const QString value = it->second;
    co_return value;
}

QCoro::Task<SecureStorageWrite> MemorySecureStorage::write(QString key, QString value)
{
    failIfFailing();
    m_values.insert_or_assign(key, value);
    // The value is stored in both modes; only the answer differs.
    co_return m_mode == Mode::NoKeyring ? SecureStorageWrite::ProcessOnly : SecureStorageWrite::Persisted;
}

QCoro::Task<bool> MemorySecureStorage::remove(QString key)
{
    failIfFailing();
    co_return m_values.erase(key) > 0;
}

} // namespace quorvalin
