#include "platform/cloud/embedded/query_reader.h"

#include "platform/cloud/embedded/checked_reader.h"
#include "platform/cloud/embedded/sqlite_document_store.h"
#include "platform/cloud/embedded/worker_result.h"

#include <QCoroFuture>

namespace quorvalin {

struct QueryReader::Connection {
    QString filePath;
    std::shared_ptr<const CloudSecretCipher> cipher;
    std::shared_ptr<const CloudServerModule> module;
    std::unique_ptr<CheckedReader> reader; // opened by the first query, on the reader thread

    CheckedReader &open()
    {
        if (!reader)
            reader = std::make_unique<CheckedReader>(std::make_unique<SqliteDocumentStore>(filePath, false), cipher, module);
        return *reader;
    }
};

namespace {

using QueryResult = std::shared_ptr<WorkerResult<std::vector<CloudDocumentSnapshot>>>;

// Kept out of the coroutine: GCC 12 mishandles lambdas built inside a co_await expression.
QFuture<QueryResult> startQuery(QThreadPool &pool, std::shared_ptr<QueryReader::Connection> connection, CloudCaller caller,
                                CloudQuery query, qint64 requestTime)
{
    return onWorker<std::vector<CloudDocumentSnapshot>>(
        pool, [connection = std::move(connection), caller = std::move(caller), query = std::move(query), requestTime]() {
            return connection->open().query(caller, query, requestTime);
        });
}

} // namespace

QueryReader::QueryReader(QString filePath, std::shared_ptr<const CloudSecretCipher> cipher, std::shared_ptr<const CloudServerModule> module)
    : m_connection(std::make_shared<Connection>(Connection{std::move(filePath), std::move(cipher), std::move(module), nullptr}))
{
    m_pool.setMaxThreadCount(1);
    // The connection belongs to one thread for its whole life.
    m_pool.setExpiryTimeout(-1);
}

QueryReader::~QueryReader()
{
    m_pool.waitForDone();
}

QCoro::Task<std::vector<CloudDocumentSnapshot>> QueryReader::query(CloudCaller caller, CloudQuery query, qint64 requestTime)
{
    auto reading = startQuery(m_pool, m_connection, std::move(caller), std::move(query), requestTime);
    const QueryResult result = co_await reading;
    co_return result->take();
}

QFuture<void> QueryReader::post(Work work)
{
    return QtConcurrent::run(&m_pool, [connection = m_connection, work = std::move(work)] {
        work([&connection]() -> CheckedReader & { return connection->open(); });
    });
}

} // namespace quorvalin
