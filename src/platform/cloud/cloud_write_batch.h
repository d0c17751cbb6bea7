#pragma once

#include "platform/cloud/cloud_write.h"

#include <QString>

#include <utility>
#include <vector>

namespace quorvalin {

// Writes committed together, all or nothing, by CloudDatabase::commit. At most 500 writes;
// a larger batch fails with "invalid-argument" and writes nothing.
//
// Commit id: every batch carries one, 128 random bits as 32 hex digits, made when the batch is
// made and made anew whenever its writes change; copies keep it. The backend applies an id once:
// sending the same batch (or a copy of it) again after an answer was lost never applies its
// writes twice, while a batch built again with the same writes is another commit and applies
// again. So a batch reused for further writes after it was sent is a new commit, not a resend.
class CloudWriteBatch {
public:
    static constexpr int kMaxWrites = 500;

    CloudWriteBatch() : m_commitId(newCommitId()) {}

    CloudWriteBatch &set(const QString &path, const CloudMap &data) { return add(CloudWrite::set(path, data)); }
    CloudWriteBatch &merge(const QString &path, const CloudMap &data) { return add(CloudWrite::merge(path, data)); }
    CloudWriteBatch &update(const QString &path, std::vector<std::pair<QString, CloudValue>> fields)
    {
        return add(CloudWrite::update(path, std::move(fields)));
    }
    CloudWriteBatch &remove(const QString &path) { return add(CloudWrite::remove(path)); }
    CloudWriteBatch &add(CloudWrite write)
    {
        m_writes.push_back(std::move(write));
        m_commitId = newCommitId();
        return *this;
    }

    int size() const { return int(m_writes.size()); }
    bool isEmpty() const { return m_writes.empty(); }
    const std::vector<CloudWrite> &writes() const { return m_writes; }
    // Leaves the batch empty; the id stays until a write is added.
    std::vector<CloudWrite> takeWrites() { return std::exchange(m_writes, {}); }
    const QString &commitId() const { return m_commitId; }

    // 128 random bits as 32 lower-case hex digits; transactions take one per attempt.
    static QString newCommitId();

private:
    std::vector<CloudWrite> m_writes;
    QString m_commitId;
};

} // namespace quorvalin
