#pragma once

#include "platform/cloud/cloud_caller.h"
#include "platform/cloud/cloud_document_snapshot.h"
#include "platform/cloud/cloud_query.h"

#include <QFuture>
#include <QThreadPool>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <vector>

namespace quorvalin {

class CloudSecretCipher;
class CloudServerModule;

class CheckedReader;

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
    // Runs work on the reader thread, after the work asked before it. The work keeps its own
    // outcome and catches its own failures, those of reader() included: it opens the reader's
    // connection the first time.
    using Work = std::function<void(const std::function<CheckedReader &()> &reader)>;
    QFuture<void> post(Work work);

    struct Connection;

private:
    QThreadPool m_pool;
    std::shared_ptr<Connection> m_connection; // used on the reader thread only
};

} // namespace quorvalin
