#include "platform/cloud/embedded_cloud_database.h"

#include "platform/clock/clock.h"
#include "platform/cloud/cloud_access_rules.h"
#include "platform/cloud/cloud_path.h"
#include "platform/cloud/cloud_secret_cipher.h"
#include "platform/cloud/cloud_value_codec.h"
#include "platform/cloud/sqlite_document_store.h"

#include <QCoroFuture>
#include <QDebug>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent>

#include <algorithm>
#include <map>

namespace quorvalin {

namespace {

using Operation = CloudRuleRequest::Operation;

// A document key as stored: collection path and id, UTF-8.
struct DocumentKey {
    QByteArray collection;
    QByteArray id;

    static DocumentKey of(const CloudPath &path) { return {path.parentText().toUtf8(), path.lastSegment().toUtf8()}; }
};

// What a transaction read: the document's update time then, nothing when it was missing.
struct ReadStamp {
    QString path;
    std::optional<qint64> updateTime;
};

struct CommittedChange {
    QString path;
    std::optional<CloudMap> before;
    std::optional<CloudMap> after;
};

struct CommitOutcome {
    bool conflict = false;
    QString errorCode;
    QString errorMessage;
    CloudTimestamp commitTime;
    qint64 commitCount = 0;
    std::vector<CommittedChange> changes;
};

struct OpenOutcome {
    std::shared_ptr<SqliteDocumentStore> store;
    std::shared_ptr<const CloudSecretCipher> cipher;
    QString errorCode;
    QString errorMessage;
};

// A stored form that no longer decodes is reported once per read, by path, as "data-loss".
CloudMap decodeStored(const QString &documentPath, const char *data, int size)
{
    try {
        return CloudValueCodec::decode(data, size);
    } catch (const CloudException &error) {
        qDebug().noquote() << "Cloud document" << documentPath << "cannot be read:" << error.what();
        throw CloudException::dataLoss(QStringLiteral("damaged stored document: ") + documentPath);
    }
}

CloudDocumentSnapshot snapshotOf(const CloudPath &path, const SqliteDocumentStore::Row *row, const CloudSecretCipher &cipher)
{
    CloudDocumentSnapshot snapshot;
    snapshot.path = path.text();
    snapshot.id = path.lastSegment();
    if (row) {
        snapshot.exists = true;
        snapshot.data = decodeStored(snapshot.path, row->data, row->size);
        cipher.open(snapshot.path, snapshot.data);
        snapshot.createTime = CloudTimestamp(row->createTime);
        snapshot.updateTime = CloudTimestamp(row->updateTime);
    }
    return snapshot;
}

CloudDocumentSnapshot readSnapshot(SqliteDocumentStore &store, const CloudPath &path, const CloudSecretCipher &cipher)
{
    const DocumentKey key = DocumentKey::of(path);
    CloudDocumentSnapshot snapshot;
    if (!store.read(key.collection, key.id, [&](const SqliteDocumentStore::Row &row) { snapshot = snapshotOf(path, &row, cipher); }))
        snapshot = snapshotOf(path, nullptr, cipher);
    return snapshot;
}

std::optional<CloudMap> readData(SqliteDocumentStore &store, const QString &documentPath, const CloudSecretCipher &cipher)
{
    const CloudPath path = CloudPath::document(documentPath);
    const DocumentKey key = DocumentKey::of(path);
    std::optional<CloudMap> data;
    store.read(key.collection, key.id, [&](const SqliteDocumentStore::Row &row) { data = decodeStored(documentPath, row.data, row.size); });
    if (data)
        cipher.open(documentPath, *data);
    return data;
}

std::vector<QByteArray> splitFieldPath(const QString &field)
{
    std::vector<QByteArray> path;
    for (const QStringView part : QStringView(field).split(QLatin1Char('.')))
        path.push_back(part.toUtf8());
    return path;
}

bool hasDocumentsUnder(SqliteDocumentStore &store, const QString &documentPath)
{
    const DocumentKey key = DocumentKey::of(CloudPath::document(documentPath));
    return store.hasDocumentsUnder(key.collection, key.id);
}

bool anyDocumentWith(SqliteDocumentStore &store, const QString &collectionPath, const QString &field, const CloudValue &value)
{
    const std::vector<QByteArray> path = splitFieldPath(field);
    bool found = false;
    store.scan(CloudPath::collection(collectionPath).text().toUtf8(), [&](const char *, int, const SqliteDocumentStore::Row &row) {
        if (found)
            return;
        try {
            const std::optional<CloudValue> stored = CloudValueCodec::extract(row.data, row.size, path);
            found = stored && *stored == value;
        } catch (const CloudException &) {
            // A damaged document names nothing.
        }
    });
    return found;
}

// A signed-in caller must hold an open session of an account that is neither disabled nor
// deleted; callers without a uid are left to the rules, which refuse them.
void verifyCaller(SqliteDocumentStore &store, const CloudCaller &caller)
{
    if (caller.admin || !caller.isAuthenticated())
        return;
    if (!store.hasActiveSession(caller.sessionDigest, *caller.uid))
        throw CloudException::unauthenticated(QStringLiteral("the sign-in is no longer valid"));
}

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
                original = decodeStored(path.text(), originalBlob.constData(), int(originalBlob.size()));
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
    WriterRuleContext(SqliteDocumentStore &store, const CloudSecretCipher &cipher, PendingDocuments &pending)
        : m_store(store), m_cipher(cipher), m_pending(pending)
    {
    }
    std::optional<CloudMap> read(const QString &documentPath) override { return readData(m_store, documentPath, m_cipher); }
    std::optional<CloudMap> readAfter(const QString &documentPath) override
    {
        if (PendingDocument *document = m_pending.find(documentPath))
            return document->currentMap();
        return read(documentPath);
    }
    bool hasDocumentsUnder(const QString &documentPath) override { return quorvalin::hasDocumentsUnder(m_store, documentPath); }
    bool hasDocumentsAfter(const QString &collectionPath) override
    {
        const QString prefix = collectionPath + QLatin1Char('/');
        for (const PendingDocument &document : m_pending.documents) {
            if (document.currentExists() && document.path.parentText() == collectionPath)
                return true;
        }
        bool found = false;
        m_store.scan(collectionPath.toUtf8(), [&](const char *id, int idSize, const SqliteDocumentStore::Row &) {
            found = found || !m_pending.find(prefix + QString::fromUtf8(id, idSize));
        });
        return found;
    }
    bool anyDocumentWith(const QString &collectionPath, const QString &field, const CloudValue &value) override
    {
        return quorvalin::anyDocumentWith(m_store, collectionPath, field, value);
    }
    CloudCallerStanding callerStanding(const CloudCaller &caller) override
    {
        if (!m_standing)
            m_standing = CloudRuleContext::callerStanding(caller);
        return *m_standing;
    }

private:
    SqliteDocumentStore &m_store;
    const CloudSecretCipher &m_cipher;
    PendingDocuments &m_pending;
    std::optional<CloudCallerStanding> m_standing;
};

// Runs on the writer thread: the whole commit in one SQLite transaction. The writes are applied
// in order first; then each document is judged once by the rules, from its committed state to
// the state the whole batch leaves; then the documents are stored.
CommitOutcome performCommit(SqliteDocumentStore &store, const std::vector<CloudWrite> &writes, const std::vector<ReadStamp> &reads,
                            const CloudCaller &caller, qint64 clockNow, bool wantBefore, const CloudSecretCipher &cipher)
{
    CommitOutcome outcome;
    try {
        store.beginImmediate();
        try {
            for (const ReadStamp &read : reads) {
                const DocumentKey key = DocumentKey::of(CloudPath::document(read.path));
                if (store.updateTime(key.collection, key.id) != read.updateTime) {
                    store.rollback();
                    outcome.conflict = true;
                    return outcome;
                }
            }
            verifyCaller(store, caller);
            // Commit times only grow, also across processes sharing the file.
            const qint64 commitTime = std::max(clockNow, store.lastCommitTime() + 1);
            PendingDocuments pending;
            for (const CloudWrite &write : writes) {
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
            WriterRuleContext context(store, cipher, pending);
            for (PendingDocument &entry : pending.documents) {
                if (!entry.current && !entry.originalExists)
                    continue; // created and deleted again: nothing changes
                CloudRuleRequest request;
                request.operation = !entry.current ? Operation::Delete : (entry.originalExists ? Operation::Update : Operation::Create);
                request.caller = caller;
                request.segments = entry.path.segments();
                if (entry.originalExists)
                    request.existingDocument = [&entry]() -> const CloudMap * { return &*entry.originalMap(); };
                request.incoming = entry.current ? &*entry.current : nullptr;
                CloudAccessRules::check(request, context);
            }
            for (PendingDocument &entry : pending.documents) {
                if (!entry.current && !entry.originalExists)
                    continue;
                if (entry.current) {
                    // Only the stored form is sealed: listeners and triggers get the plain document.
                    const std::optional<CloudMap> sealed = cipher.sealed(entry.path.text(), *entry.current);
                    const QByteArray encoded = CloudValueCodec::encode(sealed ? *sealed : *entry.current);
                    if (encoded.size() > EmbeddedCloudDatabase::kMaxDocumentBytes)
                        throw CloudException::invalidArgument(QStringLiteral("document larger than 1 MiB: ") + entry.path.text());
                    store.put(entry.key.collection, entry.key.id, encoded, entry.originalExists ? entry.originalCreateTime : commitTime,
                              commitTime);
                } else {
                    store.erase(entry.key.collection, entry.key.id);
                }
                std::optional<CloudMap> before;
                if (wantBefore)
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
    } catch (const CloudException &error) {
        outcome.changes.clear();
        outcome.errorCode = error.code();
        outcome.errorMessage = error.message();
    } catch (const std::exception &error) {
        outcome.changes.clear();
        outcome.errorCode = QStringLiteral("internal");
        outcome.errorMessage = QString::fromUtf8(error.what());
    }
    return outcome;
}

// A query prepared for scanning stored documents: field paths as UTF-8 key lists.
struct CompiledQuery {
    struct Filter {
        std::vector<QByteArray> path;
        const CloudQuery::Filter *filter;
        // Equality with a value whose stored form is unique is a byte comparison, with no decoding.
        std::optional<QByteArray> storedEqual;
    };
    std::vector<Filter> filters;
    std::vector<std::vector<QByteArray>> orders;

    explicit CompiledQuery(const CloudQuery &query)
    {
        for (const CloudQuery::Filter &filter : query.filters()) {
            Filter compiled{splitFieldPath(filter.field), &filter, std::nullopt};
            const CloudValueType type = filter.value.type();
            if (filter.op == CloudFilterOperator::Equal
                && (type == CloudValueType::Null || type == CloudValueType::Boolean || type == CloudValueType::Text
                    || type == CloudValueType::Timestamp || type == CloudValueType::Bytes))
                compiled.storedEqual = CloudValueCodec::encodeValue(filter.value);
            filters.push_back(std::move(compiled));
        }
        for (const CloudQuery::Order &order : query.orders())
            orders.push_back(splitFieldPath(order.field));
    }
};

struct Candidate {
    QByteArray id;
    std::vector<CloudValue> keys;
    QByteArray data;
    qint64 createTime;
    qint64 updateTime;
};

// Whether a stored document passes the filters; its order keys go to keys.
bool matchesQuery(const CompiledQuery &compiled, const SqliteDocumentStore::Row &row, std::vector<CloudValue> &keys)
{
    for (const CompiledQuery::Filter &filter : compiled.filters) {
        if (filter.storedEqual) {
            const std::optional<QByteArrayView> stored = CloudValueCodec::locate(row.data, row.size, filter.path);
            if (!stored || *stored != QByteArrayView(*filter.storedEqual))
                return false;
            continue;
        }
        const std::optional<CloudValue> value = CloudValueCodec::extract(row.data, row.size, filter.path);
        if (!CloudQuery::matches(*filter.filter, value ? &*value : nullptr))
            return false;
    }
    keys.reserve(compiled.orders.size());
    for (const std::vector<QByteArray> &order : compiled.orders) {
        std::optional<CloudValue> value = CloudValueCodec::extract(row.data, row.size, order);
        if (!value)
            return false;
        keys.push_back(std::move(*value));
    }
    return true;
}

// Damaged documents are left out of the answer, each with one debug line; the rest answer.
std::vector<CloudDocumentSnapshot> runQuery(SqliteDocumentStore &store, const CloudQuery &query, const CloudSecretCipher &cipher)
{
    const CompiledQuery compiled(query);
    const QString prefix = query.collectionPath() + QLatin1Char('/');
    std::vector<Candidate> candidates;
    store.scan(query.collectionPath().toUtf8(), [&](const char *id, int idSize, const SqliteDocumentStore::Row &row) {
        std::vector<CloudValue> keys;
        try {
            if (!matchesQuery(compiled, row, keys))
                return;
        } catch (const CloudException &error) {
            qDebug().noquote() << "Cloud document" << prefix + QString::fromUtf8(id, idSize) << "cannot be read:" << error.what();
            return;
        }
        candidates.push_back(Candidate{QByteArray(id, idSize), std::move(keys), QByteArray(row.data, row.size), row.createTime,
                                       row.updateTime});
    });

    const std::vector<CloudQuery::Order> &orders = query.orders();
    const bool idDescending = !orders.empty() && orders.back().descending;
    const auto before = [&](const Candidate &a, const Candidate &b) {
        for (size_t i = 0; i < orders.size(); ++i) {
            const int c = CloudValue::compare(a.keys[i], b.keys[i]);
            if (c != 0)
                return orders[i].descending ? c > 0 : c < 0;
        }
        const int c = a.id.compare(b.id);
        return idDescending ? c > 0 : c < 0;
    };
    // Only the documents within the limit are decoded; one that turns out damaged makes room for
    // the next, so the order is settled again without it.
    for (;;) {
        size_t count = candidates.size();
        if (query.limitCount() && size_t(*query.limitCount()) < candidates.size()) {
            const size_t limit = size_t(*query.limitCount());
            if (query.limitsToLast()) {
                // The last documents of the order, still given in query order.
                const auto after = [&](const Candidate &a, const Candidate &b) { return before(b, a); };
                std::partial_sort(candidates.begin(), candidates.begin() + qsizetype(limit), candidates.end(), after);
                std::reverse(candidates.begin(), candidates.begin() + qsizetype(limit));
            } else {
                std::partial_sort(candidates.begin(), candidates.begin() + qsizetype(limit), candidates.end(), before);
            }
            count = limit;
        } else {
            std::sort(candidates.begin(), candidates.end(), before);
        }
        std::vector<CloudDocumentSnapshot> documents;
        documents.reserve(count);
        std::vector<size_t> damaged;
        for (size_t i = 0; i < count; ++i) {
            const Candidate &candidate = candidates[i];
            CloudDocumentSnapshot snapshot;
            snapshot.id = QString::fromUtf8(candidate.id);
            snapshot.path = prefix + snapshot.id;
            snapshot.exists = true;
            try {
                snapshot.data = decodeStored(snapshot.path, candidate.data.constData(), int(candidate.data.size()));
            } catch (const CloudException &) {
                damaged.push_back(i);
                continue;
            }
            cipher.open(snapshot.path, snapshot.data);
            snapshot.createTime = CloudTimestamp(candidate.createTime);
            snapshot.updateTime = CloudTimestamp(candidate.updateTime);
            documents.push_back(std::move(snapshot));
        }
        if (damaged.empty())
            return documents;
        for (auto it = damaged.rbegin(); it != damaged.rend(); ++it)
            candidates.erase(candidates.begin() + qsizetype(*it));
    }
}

// The changes that turn the old list into the new one when applied in order: removals first,
// then additions and modifications in new-list order, each taken out at its old index and put in
// at its new index, both in the list as changed so far. Documents that did not change keep their
// relative order, so they need no change of their own.
std::vector<CloudDocumentChange> diff(const std::vector<CloudDocumentSnapshot> &oldDocs, const std::vector<CloudDocumentSnapshot> &newDocs)
{
    std::vector<CloudDocumentChange> changes;
    QHash<QString, const CloudDocumentSnapshot *> newById;
    for (const CloudDocumentSnapshot &doc : newDocs)
        newById.insert(doc.id, &doc);
    QHash<QString, const CloudDocumentSnapshot *> oldById;
    std::vector<QString> working;
    working.reserve(oldDocs.size());
    for (const CloudDocumentSnapshot &doc : oldDocs) {
        oldById.insert(doc.id, &doc);
        working.push_back(doc.id);
    }
    for (size_t i = 0; i < working.size();) {
        if (!newById.contains(working[i])) {
            changes.push_back(CloudDocumentChange{CloudDocumentChange::Type::Removed, *oldById.value(working[i]), int(i), -1});
            working.erase(working.begin() + qsizetype(i));
        } else {
            ++i;
        }
    }
    // Unchanged documents are settled: they already stand in new-list order. Each added or
    // modified document goes in right after the last settled document that precedes it in the
    // new list; documents still to be moved may stand between, and leave when their turn comes.
    QHash<QString, int> newIndexOf;
    QSet<QString> settled;
    for (size_t i = 0; i < newDocs.size(); ++i) {
        newIndexOf.insert(newDocs[i].id, int(i));
        const CloudDocumentSnapshot *old = oldById.value(newDocs[i].id);
        if (old && old->updateTime == newDocs[i].updateTime)
            settled.insert(newDocs[i].id);
    }
    for (size_t i = 0; i < newDocs.size(); ++i) {
        const CloudDocumentSnapshot &doc = newDocs[i];
        if (settled.contains(doc.id))
            continue;
        const CloudDocumentSnapshot *old = oldById.value(doc.id);
        int oldIndex = -1;
        if (old) {
            const auto found = std::find(working.begin(), working.end(), doc.id);
            oldIndex = int(found - working.begin());
            working.erase(found);
        }
        size_t at = 0;
        for (size_t j = 0; j < working.size(); ++j) {
            if (settled.contains(working[j]) && newIndexOf.value(working[j]) < int(i))
                at = j + 1;
        }
        working.insert(working.begin() + qsizetype(at), doc.id);
        settled.insert(doc.id);
        changes.push_back(CloudDocumentChange{old ? CloudDocumentChange::Type::Modified : CloudDocumentChange::Type::Added, doc,
                                              oldIndex, int(at)});
    }
    return changes;
}

} // namespace

class EmbeddedCloudDatabase::Engine : public std::enable_shared_from_this<Engine> {
public:
    struct Listener {
        bool isQuery = false;
        CloudQuery query;
        QString documentPath;
        QString collectionPath; // the collection whose commits may change the result
        std::shared_ptr<CallerProvider> caller;
        QueryListener onQuery;
        DocumentListener onDocument;
        ErrorListener onError;
        bool delivered = false;
        std::vector<CloudDocumentSnapshot> lastDocuments;
    };

    // Rule reads on the UI thread's connection. Nothing is pending there: the state after a
    // request is the committed state.
    class ReaderRuleContext final : public CloudRuleContext {
    public:
        explicit ReaderRuleContext(Engine &engine) : m_engine(engine) {}
        std::optional<CloudMap> read(const QString &documentPath) override
        {
            return readData(*m_engine.reader, documentPath, *m_engine.cipher);
        }
        std::optional<CloudMap> readAfter(const QString &documentPath) override { return read(documentPath); }
        bool hasDocumentsUnder(const QString &documentPath) override { return quorvalin::hasDocumentsUnder(*m_engine.reader, documentPath); }
        bool hasDocumentsAfter(const QString &collectionPath) override
        {
            bool found = false;
            m_engine.reader->scan(collectionPath.toUtf8(), [&](const char *, int, const SqliteDocumentStore::Row &) { found = true; });
            return found;
        }
        bool anyDocumentWith(const QString &collectionPath, const QString &field, const CloudValue &value) override
        {
            return quorvalin::anyDocumentWith(*m_engine.reader, collectionPath, field, value);
        }
        CloudCallerStanding callerStanding(const CloudCaller &caller) override
        {
            if (!caller.uid)
                return {};
            auto it = m_engine.standingCache.constFind(*caller.uid);
            if (it != m_engine.standingCache.constEnd())
                return it.value();
            const CloudCallerStanding standing = CloudRuleContext::callerStanding(caller);
            m_engine.standingCache.insert(*caller.uid, standing);
            return standing;
        }

    private:
        Engine &m_engine;
    };

    explicit Engine(QString path) : filePath(std::move(path))
    {
        writerPool.setMaxThreadCount(1);
        writerPool.setExpiryTimeout(-1);
    }

    ~Engine()
    {
        pollTimer.cancel();
        writerPool.waitForDone();
    }

    void checkRead(const CloudCaller &caller, Operation operation, const QStringList &segments, const CloudMap *existing,
                   const CloudQuery *query = nullptr)
    {
        CloudRuleRequest request;
        request.operation = operation;
        request.caller = caller;
        request.segments = segments;
        if (existing)
            request.existingDocument = [existing] { return existing; };
        request.query = query;
        ReaderRuleContext context(*this);
        CloudAccessRules::check(request, context);
    }

    // Every request starts here: what is remembered of callers holds until the file changes, and
    // the caller's sign-in must still be valid.
    void admit(const CloudCaller &caller)
    {
        const qint64 version = reader->dataVersion();
        if (version != callerCacheVersion) {
            standingCache.clear();
            verifiedCaller.reset();
            callerCacheVersion = version;
        }
        if (caller.admin || !caller.isAuthenticated())
            return;
        if (verifiedCaller && verifiedCaller->uid == caller.uid && verifiedCaller->sessionDigest == caller.sessionDigest)
            return;
        verifyCaller(*reader, caller);
        verifiedCaller = caller;
    }

    CloudDocumentSnapshot readDocument(const CloudCaller &caller, const CloudPath &path)
    {
        admit(caller);
        CloudDocumentSnapshot snapshot = readSnapshot(*reader, path, *cipher);
        checkRead(caller, Operation::Get, path.segments(), snapshot.exists ? &snapshot.data : nullptr);
        return snapshot;
    }

    std::vector<CloudDocumentSnapshot> readQuery(const CloudCaller &caller, const CloudQuery &query)
    {
        query.validate();
        cipher->checkQuery(query);
        admit(caller);
        checkRead(caller, Operation::List, CloudPath::collection(query.collectionPath()).segments(), nullptr, &query);
        return runQuery(*reader, query, *cipher);
    }

    // Validates, injects faults, commits on the writer thread, then tells listeners and
    // triggers. Returns false when a read stamp no longer held (nothing was written).
    QCoro::Task<bool> commitWrites(std::vector<CloudWrite> writes, CloudCaller caller, std::vector<ReadStamp> reads)
    {
        if (int(writes.size()) > CloudWriteBatch::kMaxWrites)
            throw CloudException::invalidArgument(QStringLiteral("a batch holds at most 500 writes"));
        for (const CloudWrite &write : writes)
            write.validate();
        if (!faults.isEmpty()) {
            for (const CloudWrite &write : writes)
                co_await faults.apply(write.path);
        }
        auto self = shared_from_this();
        QFuture<std::shared_ptr<const CommitOutcome>> pending = startCommit(std::move(writes), std::move(reads), caller);
        const std::shared_ptr<const CommitOutcome> result = co_await pending;
        const CommitOutcome &outcome = *result;
        if (outcome.conflict)
            co_return false;
        if (!outcome.errorCode.isEmpty())
            throw CloudException(outcome.errorCode, outcome.errorMessage);
        afterCommit(outcome);
        co_return true;
    }

    // Kept out of the coroutine: GCC 12 mishandles lambdas built inside a co_await expression.
    // The outcome travels shared: QFuture copies its results.
    QFuture<std::shared_ptr<const CommitOutcome>> startCommit(std::vector<CloudWrite> writes, std::vector<ReadStamp> reads,
                                                              const CloudCaller &caller)
    {
        std::shared_ptr<SqliteDocumentStore> store = writer;
        const qint64 now = Clock::instance().nowMicrosecondsSinceEpoch();
        const bool wantBefore = !triggers.isEmpty();
        std::shared_ptr<const CloudSecretCipher> sealing = cipher;
        return QtConcurrent::run(&writerPool, [store, writes = std::move(writes), reads = std::move(reads), caller, now, wantBefore, sealing]() {
            return std::shared_ptr<const CommitOutcome>(
                std::make_shared<CommitOutcome>(performCommit(*store, writes, reads, caller, now, wantBefore, *sealing)));
        });
    }

    void afterCommit(const CommitOutcome &outcome)
    {
        // The listeners this commit touches are brought up to date below; when no other process
        // committed in between, the next poll has nothing to look at again.
        if (outcome.commitCount == lastCommitCount + 1)
            lastCommitCount = outcome.commitCount;
        QSet<QString> documents;
        QSet<QString> collections;
        for (const CommittedChange &change : outcome.changes) {
            documents.insert(change.path);
            collections.insert(change.path.left(change.path.lastIndexOf(QLatin1Char('/'))));
        }
        std::vector<quint64> affected;
        for (const auto &[id, listener] : listeners) {
            if (listener->isQuery ? collections.contains(listener->collectionPath) : documents.contains(listener->documentPath))
                affected.push_back(id);
        }
        for (quint64 id : affected)
            evaluate(id);
        if (!triggers.isEmpty()) {
            for (const CommittedChange &change : outcome.changes) {
                for (CloudTriggerRegistry::Match &match : triggers.matching(change.path)) {
                    CloudTriggerEvent event{change.path, match.parameters, change.before, change.after, outcome.commitTime,
                                            administrator()};
                    runTrigger(std::move(match.handler), std::move(event));
                }
            }
        }
    }

    static QCoro::Task<void> runTrigger(CloudTriggerRegistry::Handler handler, CloudTriggerEvent event)
    {
        try {
            co_await handler(event);
        } catch (const std::exception &error) {
            qDebug().noquote() << "Cloud trigger on" << event.path << "failed:" << error.what();
        }
    }

    std::shared_ptr<EmbeddedCloudDatabase> administrator()
    {
        return std::make_shared<EmbeddedCloudDatabase>(PrivateTag{}, shared_from_this(),
                                                       std::make_shared<CallerProvider>([] { return CloudCaller::administrator(); }));
    }

    quint64 addListener(std::shared_ptr<Listener> listener)
    {
        const quint64 id = nextListenerId++;
        listeners.emplace(id, std::move(listener));
        if (!pollTimer.isActive()) {
            try {
                lastCommitCount = reader->commitCount();
            } catch (const CloudException &) {
            }
            std::weak_ptr<Engine> weak = weak_from_this();
            pollTimer = Clock::instance().repeating(kExternalChangePollInterval, [weak] {
                if (auto engine = weak.lock())
                    engine->pollExternalChanges();
            });
        }
        // The first snapshot comes from the event loop, never from inside listen().
        std::weak_ptr<Engine> weak = weak_from_this();
        QMetaObject::invokeMethod(
            &context, [weak, id] {
                if (auto engine = weak.lock())
                    engine->evaluate(id);
            },
            Qt::QueuedConnection);
        return id;
    }

    void removeListener(quint64 id)
    {
        listeners.erase(id);
        if (listeners.empty())
            pollTimer.cancel();
    }

    void pollExternalChanges()
    {
        // data_version is cheap and also moves for other tables of the file (the sign-in
        // tables); the commit count then tells whether documents changed.
        qint64 count;
        try {
            const qint64 version = reader->dataVersion();
            if (version == lastDataVersion)
                return;
            lastDataVersion = version;
            count = reader->commitCount();
        } catch (const CloudException &error) {
            qDebug().noquote() << "Cloud database change check failed:" << error.what();
            return;
        }
        if (count == lastCommitCount)
            return;
        lastCommitCount = count;
        std::vector<quint64> ids;
        for (const auto &entry : listeners)
            ids.push_back(entry.first);
        for (quint64 id : ids)
            evaluate(id);
    }

    void evaluate(quint64 id)
    {
        auto found = listeners.find(id);
        if (found == listeners.end())
            return;
        std::shared_ptr<Listener> listener = found->second;
        const CloudCaller caller = *listener->caller ? (*listener->caller)() : CloudCaller::unauthenticated();
        try {
            std::vector<CloudDocumentSnapshot> documents;
            if (listener->isQuery) {
                documents = readQuery(caller, listener->query);
            } else {
                documents.push_back(readDocument(caller, CloudPath::document(listener->documentPath)));
            }
            if (listener->isQuery) {
                std::vector<CloudDocumentChange> changes = diff(listener->lastDocuments, documents);
                if (listener->delivered && changes.empty())
                    return;
                listener->delivered = true;
                listener->lastDocuments = documents;
                CloudQuerySnapshot snapshot{std::move(documents), std::move(changes)};
                const QueryListener callback = listener->onQuery;
                callback(snapshot);
            } else {
                const CloudDocumentSnapshot &document = documents.front();
                if (listener->delivered) {
                    const CloudDocumentSnapshot &previous = listener->lastDocuments.front();
                    if (previous.exists == document.exists && previous.updateTime == document.updateTime)
                        return;
                }
                listener->delivered = true;
                listener->lastDocuments = documents;
                const DocumentListener callback = listener->onDocument;
                callback(document);
            }
        } catch (const CloudException &error) {
            // A refused or broken listener stops; its owner hears why once.
            const ErrorListener onError = listener->onError;
            removeListener(id);
            if (onError)
                onError(error);
            else
                qDebug().noquote() << "Cloud listener stopped:" << error.what();
        }
    }

    QString filePath;
    QThreadPool writerPool;
    std::shared_ptr<SqliteDocumentStore> writer; // used on the writer thread only
    std::unique_ptr<SqliteDocumentStore> reader; // used on the UI thread only
    std::shared_ptr<CloudSecretFields> secretFields = std::make_shared<CloudSecretFields>();
    std::shared_ptr<const CloudSecretCipher> cipher; // shared with the writer thread
    QObject context;
    CloudFunctionRegistry functions;
    CloudTriggerRegistry triggers;
    CloudFaultInjector faults;
    std::map<quint64, std::shared_ptr<Listener>> listeners;
    quint64 nextListenerId = 1;
    TimerHandle pollTimer;
    qint64 lastDataVersion = -1;
    qint64 lastCommitCount = -1;
    qint64 callerCacheVersion = -1;
    QHash<QString, CloudCallerStanding> standingCache;
    std::optional<CloudCaller> verifiedCaller;
};

namespace {

class EmbeddedTransaction final : public CloudTransaction {
public:
    EmbeddedTransaction(EmbeddedCloudDatabase::Engine &engine, CloudCaller caller) : m_engine(engine), m_caller(std::move(caller)) {}

    QCoro::Task<CloudDocumentSnapshot> get(QString documentPath) override
    {
        if (hasWrites())
            throw CloudException::invalidArgument(QStringLiteral("a transaction reads before it writes"));
        const CloudPath path = CloudPath::document(documentPath);
        if (!m_engine.faults.isEmpty())
            co_await m_engine.faults.apply(documentPath);
        CloudDocumentSnapshot snapshot = m_engine.readDocument(m_caller, path);
        const bool seen = std::any_of(m_reads.begin(), m_reads.end(), [&](const ReadStamp &read) { return read.path == documentPath; });
        if (!seen) {
            m_reads.push_back(ReadStamp{documentPath, snapshot.exists ? std::optional<qint64>(snapshot.updateTime.microsecondsSinceEpoch())
                                                                      : std::nullopt});
        }
        co_return snapshot;
    }

    const std::vector<ReadStamp> &reads() const { return m_reads; }

private:
    EmbeddedCloudDatabase::Engine &m_engine;
    CloudCaller m_caller;
    std::vector<ReadStamp> m_reads;
};

} // namespace

namespace {

// The key is read before the file is opened: a missing or broken key leaves the file untouched.
// A file that holds secrets remembers which key sealed them, so another key is refused instead
// of sealing new secrets that the old ones could never be read beside.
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

QFuture<OpenOutcome> startOpen(QThreadPool &pool, const QString &filePath, const QString &secretKeyPath,
                               std::shared_ptr<const CloudSecretFields> secretFields)
{
    return QtConcurrent::run(&pool, [filePath, secretKeyPath, secretFields]() {
        OpenOutcome outcome;
        bool keyCreated = false;
        try {
            const CloudSecretKey key = CloudSecretKey::loadOrCreate(secretKeyPath, &keyCreated);
            outcome.store = openStore(filePath, key);
            outcome.cipher = std::make_shared<const CloudSecretCipher>(key, secretFields);
        } catch (const SecretKeyMismatch &) {
            // A key made just now for a file sealed with another key is of no use: removing it
            // lets the right key be put back in its place.
            if (keyCreated)
                QFile::remove(secretKeyPath);
            outcome.errorCode = QStringLiteral("failed-precondition");
            outcome.errorMessage = QStringLiteral("the cloud secret key %1 does not belong to this database").arg(secretKeyPath);
        } catch (const CloudException &error) {
            outcome.errorCode = error.code();
            outcome.errorMessage = error.message();
        }
        return outcome;
    });
}

QFuture<QString> startIntegrityCheck(QThreadPool &pool, std::shared_ptr<SqliteDocumentStore> store)
{
    return QtConcurrent::run(&pool, [store]() {
        try {
            return store->integrityCheck();
        } catch (const CloudException &error) {
            return QString::fromUtf8(error.what());
        }
    });
}

} // namespace

EmbeddedCloudDatabase::EmbeddedCloudDatabase(PrivateTag, std::shared_ptr<Engine> engine, std::shared_ptr<CallerProvider> caller)
    : m_engine(std::move(engine)), m_caller(std::move(caller))
{
}

EmbeddedCloudDatabase::~EmbeddedCloudDatabase() = default;

QCoro::Task<std::shared_ptr<EmbeddedCloudDatabase>> EmbeddedCloudDatabase::open(QString filePath, QString secretKeyPath)
{
    auto engine = std::make_shared<Engine>(filePath);
    // Opening waits for locks and may migrate: the writer thread does it.
    QFuture<OpenOutcome> opening = startOpen(engine->writerPool, filePath, secretKeyPath, engine->secretFields);
    OpenOutcome opened = co_await opening;
    if (!opened.store)
        throw CloudException(opened.errorCode, opened.errorMessage);
    engine->writer = std::move(opened.store);
    engine->cipher = std::move(opened.cipher);
    engine->reader = std::make_unique<SqliteDocumentStore>(filePath, false);
    co_return std::make_shared<EmbeddedCloudDatabase>(PrivateTag{}, engine,
                                                      std::make_shared<CallerProvider>([] { return CloudCaller::unauthenticated(); }));
}

void EmbeddedCloudDatabase::setCallerProvider(CallerProvider provider)
{
    *m_caller = provider ? std::move(provider) : CallerProvider([] { return CloudCaller::unauthenticated(); });
}

CloudCaller EmbeddedCloudDatabase::currentCaller() const
{
    return *m_caller ? (*m_caller)() : CloudCaller::unauthenticated();
}

std::shared_ptr<EmbeddedCloudDatabase> EmbeddedCloudDatabase::administratorView() const
{
    return m_engine->administrator();
}

CloudFunctionRegistry &EmbeddedCloudDatabase::functions()
{
    return m_engine->functions;
}

CloudSecretFields &EmbeddedCloudDatabase::secretFields()
{
    return *m_engine->secretFields;
}

CloudTriggerRegistry &EmbeddedCloudDatabase::triggers()
{
    return m_engine->triggers;
}

CloudFaultInjector &EmbeddedCloudDatabase::faults()
{
    return m_engine->faults;
}

QString EmbeddedCloudDatabase::filePath() const
{
    return m_engine->filePath;
}

QCoro::Task<CloudDocumentSnapshot> EmbeddedCloudDatabase::get(QString documentPath, CloudSource)
{
    // The view may go while a fault delays the call: keep what is needed after the wait.
    const CloudPath path = CloudPath::document(documentPath);
    auto engine = m_engine;
    const CloudCaller caller = currentCaller();
    if (!engine->faults.isEmpty())
        co_await engine->faults.apply(documentPath);
    co_return engine->readDocument(caller, path);
}

QCoro::Task<CloudQuerySnapshot> EmbeddedCloudDatabase::query(CloudQuery query, CloudSource)
{
    query.validate();
    auto engine = m_engine;
    const CloudCaller caller = currentCaller();
    if (!engine->faults.isEmpty())
        co_await engine->faults.apply(query.collectionPath());
    CloudQuerySnapshot snapshot;
    snapshot.documents = engine->readQuery(caller, query);
    co_return snapshot;
}

QCoro::Task<void> EmbeddedCloudDatabase::commit(CloudWriteBatch batch)
{
    if (batch.isEmpty())
        co_return;
    auto engine = m_engine;
    co_await engine->commitWrites(batch.takeWrites(), currentCaller(), {});
}

QCoro::Task<void> EmbeddedCloudDatabase::runTransaction(TransactionBody body)
{
    auto engine = m_engine;
    const CloudCaller caller = currentCaller();
    for (int attempt = 0; attempt < kMaxTransactionAttempts; ++attempt) {
        EmbeddedTransaction transaction(*engine, caller);
        co_await body(transaction);
        if (transaction.writes().empty() && transaction.reads().empty())
            co_return;
        if (co_await engine->commitWrites(transaction.writes(), caller, transaction.reads()))
            co_return;
    }
    throw CloudException::aborted(QStringLiteral("documents read by the transaction kept changing"));
}

namespace {
// The registration removes the listener; it does not keep the engine alive.
CloudListenerRegistration registerListener(const std::shared_ptr<EmbeddedCloudDatabase::Engine> &engine,
                                           std::shared_ptr<EmbeddedCloudDatabase::Engine::Listener> listener)
{
    const quint64 id = engine->addListener(std::move(listener));
    std::weak_ptr<EmbeddedCloudDatabase::Engine> weak = engine;
    return CloudListenerRegistration([weak, id] {
        if (auto alive = weak.lock())
            alive->removeListener(id);
    });
}
} // namespace

CloudListenerRegistration EmbeddedCloudDatabase::listen(const QString &documentPath, DocumentListener onSnapshot, ErrorListener onError)
{
    auto listener = std::make_shared<Engine::Listener>();
    listener->documentPath = documentPath;
    listener->caller = m_caller;
    listener->onDocument = std::move(onSnapshot);
    listener->onError = std::move(onError);
    return registerListener(m_engine, std::move(listener));
}

CloudListenerRegistration EmbeddedCloudDatabase::listen(const CloudQuery &query, QueryListener onSnapshot, ErrorListener onError)
{
    auto listener = std::make_shared<Engine::Listener>();
    listener->isQuery = true;
    listener->query = query;
    listener->collectionPath = query.collectionPath();
    listener->caller = m_caller;
    listener->onQuery = std::move(onSnapshot);
    listener->onError = std::move(onError);
    return registerListener(m_engine, std::move(listener));
}

QCoro::Task<void> EmbeddedCloudDatabase::probeReachability()
{
    auto engine = m_engine;
    if (!engine->faults.isEmpty())
        co_await engine->faults.apply(QStringLiteral("companies"));
    engine->reader->dataVersion();
}

QCoro::Task<CloudMap> EmbeddedCloudDatabase::call(QString functionName, CloudMap data)
{
    auto engine = m_engine;
    const CloudCaller caller = currentCaller();
    engine->admit(caller);
    auto calling = engine->functions.call(functionName, caller, std::move(data));
    co_return co_await calling;
}

QCoro::Task<QString> EmbeddedCloudDatabase::integrityCheck()
{
    auto engine = m_engine;
    QFuture<QString> checking = startIntegrityCheck(engine->writerPool, engine->writer);
    co_return co_await checking;
}

void EmbeddedCloudDatabase::checkForExternalChanges()
{
    m_engine->pollExternalChanges();
}

} // namespace quorvalin
