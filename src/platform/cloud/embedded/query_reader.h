#pragma once

#include "platform/cloud/cloud_caller.h"
#include "platform/cloud/cloud_document_snapshot.h"
#include "platform/cloud/cloud_query.h"

#include <QThreadPool>

#include <QCoroTask>

#include <memory>
#include <vector>

namespace quorvalin {

class CloudSecretCipher;
class CloudServerModule;

// Answers queries on a thread and connection of its own, checked as the UI thread's reader
// checks them, so that reading and decoding thousands of documents never holds up the UI: the
// awaiting thread only receives the documents. Queries run one at a time, in the order asked.
class QueryReader {
public:
    QueryReader(QString filePath, std::shared_ptr<const CloudSecretCipher> cipher, std::shared_ptr<const CloudServerModule> module);
    ~QueryReader(); // waits for the query under way
    QueryReader(const QueryReader &) = delete;
    QueryReader &operator=(const QueryReader &) = delete;

    // requestTime: the time the access rules judge the query at, taken by the caller.
    // Fails with the query's CloudException.
    QCoro::Task<std::vector<CloudDocumentSnapshot>> query(CloudCaller caller, CloudQuery query, qint64 requestTime);

    struct Connection;

private:
    QThreadPool m_pool;
    std::shared_ptr<Connection> m_connection; // used on the reader thread only
};

} // namespace quorvalin
