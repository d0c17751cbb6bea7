#pragma once

#include "platform/cloud/cloud_write.h"

#include <utility>
#include <vector>

namespace quorvalin {

// Writes committed together, all or nothing, by CloudDatabase::commit. At most 500 writes;
// a larger batch fails with "invalid-argument" and writes nothing.
class CloudWriteBatch {
public:
    static constexpr int kMaxWrites = 500;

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
        return *this;
    }

    int size() const { return int(m_writes.size()); }
    bool isEmpty() const { return m_writes.empty(); }
    const std::vector<CloudWrite> &writes() const { return m_writes; }
    std::vector<CloudWrite> takeWrites() { return std::exchange(m_writes, {}); }

private:
    std::vector<CloudWrite> m_writes;
};

} // namespace quorvalin
