/*
 * Runs work on the database file on a single pool thread and hands the results back to coroutines.
 * Opening ties the file to one secret key, then yields the store and cipher that later calls
 * share. Each public coroutine queues a job through a start function, awaits its future, then
 * calls take(), where a failure of the job comes out. Opening must have finished before the other
 * calls, because their jobs dereference the store it sets.
 */
#include "platform/cloud/embedded/commit_writer.h"

#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/embedded/commit_transaction.h"
#include "platform/cloud/embedded/sqlite_document_store.h"
#include "platform/cloud/embedded/worker_result.h"
#include "platform/cloud/security/cloud_secret_cipher.h"
#include "platform/cloud/security/cloud_secret_key.h"
#include "platform/cloud/server/cloud_server_module.h"

#include <QCoroFuture>
#include <QFile>

namespace quorvalin {

namespace {

// Thrown on the writer thread only, where the key made for the file is removed again.
struct SecretKeyMismatch {};

std::shared_ptr<SqliteDocumentStore> openStore(const QString &filePath, const CloudSecretKey &key)
{
    auto store = std::make_shared<SqliteDocumentStore>(filePath, true);
    const qint64 check = key.checkValue();
    // The write lock is taken before the check value is read. With a plain read first, two
    // processes opening a new file could both find no value and each record its own key.
    store->beginImmediate();
    try {
        const qint64 known = store->secretKeyCheck();
        // Zero stands for a file with no key recorded yet. For example, a first open with check
        // value 812 stores 812; a later open with 812 passes and leaves it alone, while one with
        // 97 throws.
        if (known != 0 && known != check)
            throw SecretKeyMismatch{};
        if (known == 0)
            store->setSecretKeyCheck(check);
        store->commit();
    } catch (...) {
        // Nothing recorded here survives a failure, so a refused key leaves the stored check value
        // as it was.
        store->rollback();
        throw;
    }
    return store;
}

struct OpenedStore {
    std::shared_ptr<SqliteDocumentStore> store;
    std::shared_ptr<const CloudSecretCipher> cipher;
};

// Kept out of the coroutines: GCC 12 mishandles lambdas built inside a co_await expression.
QFuture<std::shared_ptr<WorkerResult<OpenedStore>>> startOpen(QThreadPool &pool, const QString &filePath, const QString &secretKeyPath,
                                                              std::shared_ptr<const CloudServerModule> module)
{
    return onWorker<OpenedStore>(pool, [filePath, secretKeyPath, module]() {
        bool keyCreated = false;
        // Loading stays outside the try block: if it fails, no store has been opened and there is
        // no new key to remove. Only a mismatch removes a key file, and only one this call
        // created.
        const CloudSecretKey key = CloudSecretKey::loadOrCreate(secretKeyPath, &keyCreated);
        try {
            OpenedStore opened;
            opened.store = openStore(filePath, key);
            opened.cipher = std::make_shared<const CloudSecretCipher>(key, module->secretFields());
            return opened;
        } catch (const SecretKeyMismatch &) {
            // A key made just now for a file sealed with another key is of no use: removing it
            // lets the right key be put back in its place.
            if (keyCreated)
                QFile::remove(secretKeyPath);
            throw CloudException::failedPrecondition(QStringLiteral("the cloud secret key %1 does not belong to this database").arg(secretKeyPath));
        }
    });
}

QFuture<std::shared_ptr<WorkerResult<CommitOutcome>>> startCommit(QThreadPool &pool, std::shared_ptr<SqliteDocumentStore> store,
                                                                  std::shared_ptr<const CloudSecretCipher> cipher,
                                                                  std::shared_ptr<const CloudServerModule> module, CommitRequest request)
{
    // The job owns the request and shares the store, cipher and module, so nothing it uses depends
    // on the caller's frame while it waits in the queue.
    return onWorker<CommitOutcome>(pool, [store, cipher, module, request = std::move(request)]() {
        return CommitTransaction::perform(*store, *cipher, *module, request);
    });
}

QFuture<std::shared_ptr<WorkerResult<QString>>> startIntegrityCheck(QThreadPool &pool, std::shared_ptr<SqliteDocumentStore> store)
{
    return onWorker<QString>(pool, [store]() { return store->integrityCheck(); });
}

QFuture<std::shared_ptr<WorkerResult<bool>>> startWork(QThreadPool &pool, std::shared_ptr<SqliteDocumentStore> store,
                                                       std::shared_ptr<const CloudSecretCipher> cipher, CommitWriter::Work work)
{
    return onWorker<bool>(pool, [store, cipher, work = std::move(work)]() {
        work(*store, *cipher);
        // The result type needs a value, so true only marks that the work returned without
        // throwing.
        return true;
    });
}

} // namespace

CommitWriter::CommitWriter()
{
    // One thread makes the jobs run one after another, so two of them never use the store at once.
    // Without expiry that thread is also kept while idle, rather than replaced by a new one for
    // later work.
    m_pool.setMaxThreadCount(1);
    m_pool.setExpiryTimeout(-1);
}

CommitWriter::~CommitWriter()
{
    m_pool.waitForDone();
}

QCoro::Task<std::shared_ptr<const CloudSecretCipher>> CommitWriter::open(QString filePath, QString secretKeyPath,
                                                                         std::shared_ptr<const CloudServerModule> module)
{
    // Copied before the parameter is moved into the job below; commits pass this member on to be
    // judged by its rules.
    m_module = module;
    auto opening = startOpen(m_pool, filePath, secretKeyPath, std::move(module));
    const std::shared_ptr<WorkerResult<OpenedStore>> result = co_await opening;
    // A failed open throws here, before the store and cipher members are set.
    OpenedStore opened = result->take();
    m_store = std::move(opened.store);
    m_cipher = opened.cipher;
    co_return opened.cipher;
}

QCoro::Task<CommitOutcome> CommitWriter::commit(CommitRequest request)
{
    // Members are read only before the suspension; after it the coroutine touches nothing but its
    // own locals.
    auto committing = startCommit(m_pool, m_store, m_cipher, m_module, std::move(request));
    const std::shared_ptr<WorkerResult<CommitOutcome>> result = co_await committing;
    CommitOutcome outcome = result->take();
    co_return outcome;
}

QCoro::Task<QString> CommitWriter::integrityCheck()
{
    auto checking = startIntegrityCheck(m_pool, m_store);
    const std::shared_ptr<WorkerResult<QString>> result = co_await checking;
    QString answer = result->take();
    co_return answer;
}

QCoro::Task<void> CommitWriter::run(Work work)
{
    auto working = startWork(m_pool, m_store, m_cipher, std::move(work));
    const std::shared_ptr<WorkerResult<bool>> result = co_await working;
    // The value is dropped, but the call is needed: without it a failure of the work would go
    // unnoticed.
    result->take();
}

} // namespace quorvalin
