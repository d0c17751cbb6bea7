#pragma once

#include "platform/cloud/cloud_caller.h"
#include "platform/cloud/cloud_document_snapshot.h"
#include "platform/cloud/cloud_query.h"
#include "platform/cloud/embedded/worker_result.h"

#include <QFuture>
#include <QThreadPool>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <vector>

namespace quorvalin {

class CheckedReader;
class CloudSecretCipher;
class CloudServerModule;

// Answers queries and evaluates live listeners on a thread and connection of its own, checked as
// the UI thread's reader checks them, so that reading and decoding thousands of documents never
// holds up the UI: the awaiting thread only receives the documents. The work runs one piece at a
// time, in the order asked.
class QueryReader {
public:
    QueryReader(QString filePath, std::shared_ptr<const CloudSecretCipher> cipher, std::shared_ptr<const CloudServerModule> module);
    ~QueryReader(); // waits for the query under way
    QueryReader(const QueryReader &) = delete;
    QueryReader &operator=(const QueryReader &) = delete;

    // requestTime: the time the access rules judge the query at, taken by the caller.
    // Fails with the query's CloudException.
    QCoro::Task<std::vector<CloudDocumentSnapshot>> query(CloudCaller caller, CloudQuery query, qint64 requestTime);
    // Runs work with the reader on the reader thread, after the work asked before it (the first
    // opens the reader's connection); its result, or what it threw, comes back.
    template <typename T> QFuture<std::shared_ptr<WorkerResult<T>>> run(std::function<T(CheckedReader &)> work)
    {
        return onWorker<T>(m_pool, [connection = m_connection, work = std::move(work)] { return work(readerOf(*connection)); });
    }

private:
    struct Connection;
    static CheckedReader &readerOf(Connection &connection);

    QThreadPool m_pool;
    std::shared_ptr<Connection> m_connection; // used on the reader thread only
};

} // namespace quorvalin
