#pragma once

#include "platform/cloud/cloud_document_snapshot.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_query.h"
#include "platform/cloud/cloud_query_snapshot.h"
#include "platform/cloud/cloud_write.h"

#include <QCoroTask>

#include <vector>

namespace quorvalin {

// The handle a transaction body works with: reads first, then writes. A read after a write fails
// with "invalid-argument". The writes are committed together when the body returns, and only if
// no document the body read has changed since; otherwise the body runs again.
class CloudTransaction {
public:
    virtual ~CloudTransaction() = default;

    virtual QCoro::Task<CloudDocumentSnapshot> get(QString path) = 0;
    // A query read that holds like a document read: when a commit before this one changed the
    // query's answer (a document added, removed or changed among the answered ones), the body
    // runs again. Use it for counts and "is there one already" checks that the writes rely on.
    virtual QCoro::Task<CloudQuerySnapshot> query(CloudQuery query) = 0;

    void set(const QString &path, const CloudMap &data) { add(CloudWrite::set(path, data)); }
    void merge(const QString &path, const CloudMap &data) { add(CloudWrite::merge(path, data)); }
    void update(const QString &path, std::vector<std::pair<QString, CloudValue>> fields)
    {
        add(CloudWrite::update(path, std::move(fields)));
    }
    void remove(const QString &path) { add(CloudWrite::remove(path)); }

    const std::vector<CloudWrite> &writes() const { return m_writes; }

protected:
    bool hasWrites() const { return !m_writes.empty(); }

private:
    void add(CloudWrite write)
    {
        write.validate();
        m_writes.push_back(std::move(write));
    }

    std::vector<CloudWrite> m_writes;
};

} // namespace quorvalin
