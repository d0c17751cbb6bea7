#include "platform/cloud/embedded/commit_writer.h"

#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/embedded/cloud_value_codec.h"
#include "platform/cloud/embedded/sqlite_document_store.h"
#include "platform/cloud/embedded/stored_documents.h"
#include "platform/cloud/security/cloud_access_rules.h"
#include "platform/cloud/security/cloud_secret_cipher.h"
#include "platform/cloud/security/cloud_secret_key.h"
#include "platform/cloud/server/cloud_server_module.h"

#include <QCoroFuture>
#include <QFile>
#include <QHash>
#include <QtConcurrent>

#include <algorithm>

namespace quorvalin {

namespace {

using Operation = CloudRuleRequest::Operation;

// One document touched by a commit. Its stored form is decoded only when something needs it (a
// merge, an update, a rule, a trigger): a plain set of many documents decodes nothing.
struct PendingDocument {
    CloudPath path;
    DocumentKey key;
    const CloudSecretCipher *cipher = nullptr;
    bool originalExists = false;
    QByteArray originalBlob;
    qint64 originalCreateTime = 0;
    bool originalDecoded = false;
    std::optional<CloudMap> original;
    bool currentIsOriginal = true;
    std::optional<CloudMap> current;

    const std::optional<CloudMap> &originalMap()
    {
        if (!originalDecoded) {
            if (originalExists) {
                original = StoredDocuments::decode(path.text(), originalBlob.constData(), int(originalBlob.size()));
                cipher->open(path.text(), *original);
            }
            originalDecoded = true;
        }
        return original;
    }
    const std::optional<CloudMap> &currentMap() { return currentIsOriginal ? originalMap() : current; }
    bool currentExists() const { return currentIsOriginal ? originalExists : current.has_value(); }
};

// The documents of one commit, in the order the commit first touches them.
struct PendingDocuments {
    std::vector<PendingDocument> documents;
    QHash<QString, size_t> indexOf;

    PendingDocument *find(const QString &documentPath)
    {
        const auto found = indexOf.constFind(documentPath);
        return found == indexOf.constEnd() ? nullptr : &documents[found.value()];
    }
};

// Rule reads on the writer connection, inside the commit's own transaction and before its
// writes, so that they see the state committed before the batch; the "after" reads lay the
// batch's pending documents over it.
class WriterRuleContext final : public CloudRuleContext {
public:
    WriterRuleContext(StoredDocuments &stored, PendingDocuments &pending) : m_stored(stored), m_pending(pending) {}
    std::optional<CloudMap> read(const QString &documentPath) override { return m_stored.data(documentPath); }
    std::optional<CloudMap> readAfter(const QString &documentPath) override
    {
        if (PendingDocument *document = m_pending.find(documentPath))
            return document->currentMap();
        return read(documentPath);
    }
    bool hasDocumentsUnder(const QString &documentPath) override { return m_stored.hasDocumentsUnder(documentPath); }
    bool hasDocumentsAfter(const QString &collectionPath) override
    {
        for (const PendingDocument &document : m_pending.documents) {
            if (document.currentExists() && document.path.parentText() == collectionPath)
                return true;
        }
        const QString prefix = collectionPath + QLatin1Char('/');
        bool found = false;
        m_stored.store().scan(collectionPath.toUtf8(), [&](const char *id, int idSize, const SqliteDocumentStore::Row &) {
            found = found || !m_pending.find(prefix + QString::fromUtf8(id, idSize));
        });
        return found;
    }
    bool anyDocumentWith(const QString &collectionPath, const QString &field, const CloudValue &value) override
    {
        return m_stored.anyDocumentWith(collectionPath, field, value);
    }
    CloudCallerStanding callerStanding(const CloudCaller &caller) override
    {
        if (!m_standing)
            m_standing = CloudRuleContext::callerStanding(caller);
        return *m_standing;
    }

private:
    StoredDocuments &m_stored;
    PendingDocuments &m_pending;
    std::optional<CloudCallerStanding> m_standing;
};

// Runs on the writer thread: the whole commit in one SQLite transaction.
CommitOutcome performCommit(SqliteDocumentStore &store, const CloudSecretCipher &cipher, const CloudAccessRules::Table &rules,
                            const CommitRequest &request)
{
    CommitOutcome outcome;
    const CloudCaller &caller = request.caller;
    StoredDocuments stored(store, cipher);
    store.beginImmediate();
    try {
        for (const ReadStamp &read : request.reads) {
            const DocumentKey key = DocumentKey::of(CloudPath::document(read.path));
            if (store.updateTime(key.collection, key.id) != read.updateTime) {
                store.rollback();
                outcome.conflict = true;
                return outcome;
            }
        }
        stored.verifyCaller(caller);
        // Commit times only grow, also across processes sharing the file.
        const qint64 commitTime = std::max(request.clockNow, store.lastCommitTime() + 1);
        PendingDocuments pending;
        for (const CloudWrite &write : request.writes) {
            PendingDocument *entry = pending.find(write.path);
            if (!entry) {
                PendingDocument added;
                added.path = CloudPath::document(write.path);
                added.key = DocumentKey::of(added.path);
                added.cipher = &cipher;
                store.read(added.key.collection, added.key.id, [&](const SqliteDocumentStore::Row &row) {
                    added.originalExists = true;
                    added.originalBlob = QByteArray(row.data, row.size);
                    added.originalCreateTime = row.createTime;
                });
                pending.indexOf.insert(write.path, pending.documents.size());
                pending.documents.push_back(std::move(added));
                entry = &pending.documents.back();
            }
            const bool replaces = write.kind == CloudWrite::Kind::Set || write.kind == CloudWrite::Kind::Delete;
            if (write.kind == CloudWrite::Kind::Update && !entry->currentExists())
                throw CloudException::notFound(QStringLiteral("no document to update: ") + write.path);
            std::optional<CloudMap> after = write.apply(replaces ? std::optional<CloudMap>() : entry->currentMap(), CloudTimestamp(commitTime));
            entry->current = std::move(after);
            entry->currentIsOriginal = false;
        }
        WriterRuleContext context(stored, pending);
        for (PendingDocument &entry : pending.documents) {
            if (!entry.current && !entry.originalExists)
                continue; // created and deleted again: nothing changes
            CloudRuleRequest ruleRequest;
            ruleRequest.operation = !entry.current ? Operation::Delete : (entry.originalExists ? Operation::Update : Operation::Create);
            ruleRequest.caller = caller;
            ruleRequest.segments = entry.path.segments();
            if (entry.originalExists)
                ruleRequest.existingDocument = [&entry]() -> const CloudMap * { return &*entry.originalMap(); };
            ruleRequest.incoming = entry.current ? &*entry.current : nullptr;
            CloudAccessRules::check(ruleRequest, context, rules);
        }
        for (PendingDocument &entry : pending.documents) {
            if (!entry.current && !entry.originalExists)
                continue;
            if (entry.current) {
                // Only the stored form is sealed: listeners and triggers get the plain document.
                const std::optional<CloudMap> sealed = cipher.sealed(entry.path.text(), *entry.current);
                const QByteArray encoded = CloudValueCodec::encode(sealed ? *sealed : *entry.current);
                if (encoded.size() > CommitWriter::kMaxDocumentBytes)
                    throw CloudException::invalidArgument(QStringLiteral("document larger than 1 MiB: ") + entry.path.text());
                store.put(entry.key.collection, entry.key.id, encoded, entry.originalExists ? entry.originalCreateTime : commitTime,
                          commitTime);
            } else {
                store.erase(entry.key.collection, entry.key.id);
            }
            std::optional<CloudMap> before;
            if (request.wantBefore)
                before = entry.originalMap();
            outcome.changes.push_back(CommittedChange{entry.path.text(), std::move(before), std::move(entry.current)});
        }
        store.setLastCommitTime(commitTime);
        outcome.commitCount = store.commitCount() + 1;
        store.setCommitCount(outcome.commitCount);
        store.commit();
        outcome.commitTime = CloudTimestamp(commitTime);
    } catch (...) {
        store.rollback();
        throw;
    }
    return outcome;
}

// Plain values in, an outcome or the failure out: what crosses to and from the writer thread.
template <typename T> struct WriterResult {
    std::optional<T> value;
    std::exception_ptr error;

    T take()
    {
        if (error)
            std::rethrow_exception(error);
        return std::move(*value);
    }
};

template <typename T, typename Work> QFuture<std::shared_ptr<WriterResult<T>>> onWriter(QThreadPool &pool, Work work)
{
    // The result travels shared: QFuture copies its results.
    return QtConcurrent::run(&pool, [work = std::move(work)]() {
        auto result = std::make_shared<WriterResult<T>>();
        try {
            result->value = work();
        } catch (...) {
            result->error = std::current_exception();
        }
        return result;
    });
}

// Thrown on the writer thread only, where the key made for the file is removed again.
struct SecretKeyMismatch {};

std::shared_ptr<SqliteDocumentStore> openStore(const QString &filePath, const CloudSecretKey &key)
{
    auto store = std::make_shared<SqliteDocumentStore>(filePath, true);
    const qint64 check = key.checkValue();
    store->beginImmediate();
    try {
        const qint64 known = store->secretKeyCheck();
        if (known != 0 && known != check)
            throw SecretKeyMismatch{};
        if (known == 0)
            store->setSecretKeyCheck(check);
        store->commit();
    } catch (...) {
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
QFuture<std::shared_ptr<WriterResult<OpenedStore>>> startOpen(QThreadPool &pool, const QString &filePath, const QString &secretKeyPath,
                                                              std::shared_ptr<const CloudServerModule> module)
{
    return onWriter<OpenedStore>(pool, [filePath, secretKeyPath, module]() {
        bool keyCreated = false;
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

QFuture<std::shared_ptr<WriterResult<CommitOutcome>>> startCommit(QThreadPool &pool, std::shared_ptr<SqliteDocumentStore> store,
                                                                  std::shared_ptr<const CloudSecretCipher> cipher,
                                                                  std::shared_ptr<const CloudServerModule> module, CommitRequest request)
{
    return onWriter<CommitOutcome>(pool, [store, cipher, module, request = std::move(request)]() {
        return performCommit(*store, *cipher, module->rules(), request);
    });
}

QFuture<std::shared_ptr<WriterResult<QString>>> startIntegrityCheck(QThreadPool &pool, std::shared_ptr<SqliteDocumentStore> store)
{
    return onWriter<QString>(pool, [store]() { return store->integrityCheck(); });
}

} // namespace

CommitWriter::CommitWriter()
{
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
    m_module = module;
    auto opening = startOpen(m_pool, filePath, secretKeyPath, std::move(module));
    const std::shared_ptr<WriterResult<OpenedStore>> result = co_await opening;
    OpenedStore opened = result->take();
    m_store = std::move(opened.store);
    m_cipher = opened.cipher;
    co_return opened.cipher;
}

QCoro::Task<CommitOutcome> CommitWriter::commit(CommitRequest request)
{
    auto committing = startCommit(m_pool, m_store, m_cipher, m_module, std::move(request));
    const std::shared_ptr<WriterResult<CommitOutcome>> result = co_await committing;
    CommitOutcome outcome = result->take();
    co_return outcome;
}

QCoro::Task<QString> CommitWriter::integrityCheck()
{
    auto checking = startIntegrityCheck(m_pool, m_store);
    const std::shared_ptr<WriterResult<QString>> result = co_await checking;
    QString answer = result->take();
    co_return answer;
}

} // namespace quorvalin
