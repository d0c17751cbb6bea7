/*
 * Moves query work to a pool thread. query() packs its arguments into a closure and run() queues
 * it along with a share of the Connection; the CheckedReader that the first closure opens then
 * serves the later ones. The awaiting coroutine gets the documents, or the failure, from take().
 */
#include "platform/cloud/embedded/query_reader.h"

#include "platform/cloud/embedded/checked_reader.h"
#include "platform/cloud/embedded/sqlite_document_store.h"

#include <QCoroFuture>

namespace quorvalin {

struct QueryReader::Connection {
    QString filePath;
    std::shared_ptr<const CloudSecretCipher> cipher;
    std::shared_ptr<const CloudServerModule> module;
    std::unique_ptr<CheckedReader> reader; // opened by the first work, on the reader thread
};

CheckedReader &QueryReader::readerOf(Connection &connection)
{
    // Needs no lock, as the pool has a single thread. If opening throws, reader stays null and the
    // next work tries again.
    if (!connection.reader)
        connection.reader =
            std::make_unique<CheckedReader>(std::make_unique<SqliteDocumentStore>(connection.filePath, false), connection.cipher, connection.module);
    return *connection.reader;
}

namespace {

// Kept out of the coroutine: GCC 12 mishandles lambdas built inside a co_await expression.
std::function<std::vector<CloudDocumentSnapshot>(CheckedReader &)> queryWork(CloudCaller caller, CloudQuery query, qint64 requestTime)
{
    return [caller = std::move(caller), query = std::move(query), requestTime](CheckedReader &reader) {
        return reader.query(caller, query, requestTime);
    };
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
    // Waits for the queued work too, not just the piece that is running.
    m_pool.waitForDone();
}

QCoro::Task<std::vector<CloudDocumentSnapshot>> QueryReader::query(CloudCaller caller, CloudQuery query, qint64 requestTime)
{
    // caller and query move into the work, so the reader thread uses nothing from this coroutine's
    // frame.
    auto reading = run<std::vector<CloudDocumentSnapshot>>(queryWork(std::move(caller), std::move(query), requestTime));
    const auto result = co_await reading;
    co_return result->take();
}

} // namespace quorvalin
