#include "platform/cloud/embedded/commit_transaction.h"

#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_realm.h"
#include "platform/cloud/embedded/cloud_value_codec.h"
#include "platform/cloud/embedded/commit_ledger.h"
#include "platform/cloud/embedded/query_runner.h"
#include "platform/cloud/embedded/sqlite_document_store.h"
#include "platform/cloud/embedded/stored_documents.h"
#include "platform/cloud/embedded/trigger_event_table.h"
#include "platform/cloud/security/cloud_access_rules.h"
#include "platform/cloud/security/cloud_secret_cipher.h"
#include "platform/cloud/server/cloud_server_module.h"

#include <QHash>
#include <QStringList>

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
    // A document the commit created and then deleted again: its last state, so that the rules
    // judge its creation and its deletion.
    std::optional<CloudMap> deletedCreation;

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
    WriterRuleContext(StoredDocuments &stored, PendingDocuments &pending, qint64 commitTime)
        : m_stored(stored), m_pending(pending), m_commitTime(commitTime)
    {
    }
    std::optional<CloudMap> read(const QString &documentPath) override
    {
        // Rules look the same documents up for every write of a batch (the caller's member
        // record above all); until the writes below, the state they read does not change.
        auto known = m_read.constFind(documentPath);
        if (known == m_read.constEnd())
            known = m_read.insert(documentPath, m_stored.data(documentPath));
        return known.value();
    }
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
    std::vector<std::pair<QString, CloudMap>> documentsWith(const QString &collectionPath, const QString &field,
                                                            const CloudValue &value) override
    {
        return m_stored.documentsWith(collectionPath, field, value);
    }
    QStringList batchDocumentPaths() override
    {
        QStringList paths;
        for (const PendingDocument &document : m_pending.documents)
            paths.append(document.path.text());
        return paths;
    }
    qint64 requestTimeMicros() override { return m_commitTime; }
    CloudCallerStanding callerStanding(const CloudCaller &caller) override
    {
        if (!m_standing)
            m_standing = CloudRuleContext::callerStanding(caller);
        return *m_standing;
    }

private:
    StoredDocuments &m_stored;
    PendingDocuments &m_pending;
    qint64 m_commitTime = 0;
    std::optional<CloudCallerStanding> m_standing;
    QHash<QString, std::optional<CloudMap>> m_read;
};

// The query answers the same documents, in the same order, each in the version read.
bool queryAnswerHolds(SqliteDocumentStore &store, const CloudSecretCipher &cipher, const QueryReadStamp &read)
{
    const std::vector<CloudDocumentSnapshot> answer = runQuery(store, read.query, cipher);
    if (answer.size() != read.answer.size())
        return false;
    for (size_t i = 0; i < answer.size(); ++i) {
        if (answer[i].path != read.answer[i].path || answer[i].updateTime.microsecondsSinceEpoch() != read.answer[i].updateTime)
            return false;
    }
    return true;
}

// The fields inside a value, up to just past the limit: each key of a map at any depth, also of
// maps inside arrays; array elements themselves are no fields.
int nestedFieldCount(const CloudValue &value, int limit)
{
    int count = 0;
    if (value.isMap()) {
        for (const CloudMap::Entry &entry : value.toMap()) {
            count += 1 + nestedFieldCount(entry.second, limit - count);
            if (count > limit)
                break;
        }
    } else if (value.isArray()) {
        for (const CloudValue &element : value.toArray()) {
            count += nestedFieldCount(element, limit - count);
            if (count > limit)
                break;
        }
    }
    return count;
}

bool hasMoreFieldsThan(const CloudMap &document, int limit)
{
    return nestedFieldCount(CloudValue(document), limit) > limit;
}

} // namespace

CommitOutcome CommitTransaction::perform(SqliteDocumentStore &store, const CloudSecretCipher &cipher, const CloudServerModule &module,
                                         const CommitRequest &request)
{
    CommitOutcome outcome;
    const CloudCaller &caller = request.caller;
    StoredDocuments stored(store, cipher);
    CommitLedger &ledger = store.ledger();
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
        for (const QueryReadStamp &read : request.queryReads) {
            if (!queryAnswerHolds(store, cipher, read)) {
                store.rollback();
                outcome.conflict = true;
                return outcome;
            }
        }
        stored.verifyCaller(caller);
        // A resend of a commit already applied: its answer was lost, the writes stand.
        if (!request.writes.empty() && !request.commitId.isEmpty() && ledger.contains(request.commitId)) {
            store.rollback();
            outcome.alreadyApplied = true;
            return outcome;
        }
        // Commit times only grow, also across processes sharing the file; so they grow in every
        // realm too.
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
            if (!after && !entry->originalExists && entry->current)
                entry->deletedCreation = std::move(entry->current);
            entry->current = std::move(after);
            entry->currentIsOriginal = false;
        }
        WriterRuleContext context(stored, pending, commitTime);
        for (PendingDocument &entry : pending.documents) {
            CloudRuleRequest ruleRequest;
            ruleRequest.caller = caller;
            ruleRequest.segments = entry.path.segments();
            if (!entry.current && !entry.originalExists) {
                // Nothing changes, but the answer must be the same as if the document had been
                // there: a skipped check would tell that it is not.
                if (entry.deletedCreation) {
                    ruleRequest.operation = Operation::Create;
                    ruleRequest.incoming = &*entry.deletedCreation;
                    CloudAccessRules::check(ruleRequest, context, module.rules());
                    ruleRequest.existingDocument = [&entry]() -> const CloudMap * { return &*entry.deletedCreation; };
                }
                ruleRequest.operation = Operation::Delete;
                ruleRequest.incoming = nullptr;
                CloudAccessRules::check(ruleRequest, context, module.rules());
                continue;
            }
            ruleRequest.operation = !entry.current ? Operation::Delete : (entry.originalExists ? Operation::Update : Operation::Create);
            if (entry.originalExists)
                ruleRequest.existingDocument = [&entry]() -> const CloudMap * { return &*entry.originalMap(); };
            ruleRequest.incoming = entry.current ? &*entry.current : nullptr;
            CloudAccessRules::check(ruleRequest, context, module.rules());
        }
        // The next number of every realm written to, in the order the commit first writes there.
        QHash<QString, qint64> sequences;
        for (const PendingDocument &entry : pending.documents) {
            const QString realm = CloudRealm::of(entry.path.text());
            if (!sequences.contains(realm))
                sequences.insert(realm, ledger.takeSequence(realm, request.commitId, commitTime));
        }
        ledger.forgetBefore(commitTime - CommitLedger::kRetentionMicros);
        for (PendingDocument &entry : pending.documents) {
            if (!entry.current && !entry.originalExists)
                continue;
            QByteArray encoded;
            if (entry.current) {
                // Only the stored form is sealed: listeners and triggers get the plain document.
                const std::optional<CloudMap> sealed = cipher.sealed(entry.path.text(), *entry.current);
                encoded = CloudValueCodec::encode(sealed ? *sealed : *entry.current);
                if (encoded.size() > CommitWriter::kMaxDocumentBytes)
                    throw CloudException::invalidArgument(QStringLiteral("document larger than 1 MiB: ") + entry.path.text());
                if (hasMoreFieldsThan(*entry.current, CommitWriter::kMaxDocumentFields))
                    throw CloudException::invalidArgument(QStringLiteral("document with more than %1 fields: ").arg(CommitWriter::kMaxDocumentFields)
                                                          + entry.path.text());
                store.put(entry.key.collection, entry.key.id, encoded, entry.originalExists ? entry.originalCreateTime : commitTime,
                          commitTime);
            } else {
                store.erase(entry.key.collection, entry.key.id);
            }
            const QStringList triggers = module.triggers().matchingNames(entry.path.text());
            std::optional<CloudMap> before;
            if (!triggers.isEmpty()) {
                before = entry.originalMap();
                const QString realm = CloudRealm::of(entry.path.text());
                const qint64 sequence = sequences.value(realm);
                // The outbox keeps the stored forms, secrets sealed as in the document table.
                for (const QString &trigger : triggers) {
                    const qint64 id = store.triggerEvents().add(trigger, entry.path.text(), entry.originalExists ? &entry.originalBlob : nullptr,
                                                                entry.current ? &encoded : nullptr, commitTime, realm, sequence,
                                                                request.claimant, request.claimedUntil);
                    outcome.triggerEvents.push_back(
                        PendingTriggerEvent{id, trigger, entry.path.text(), before, entry.current, CloudTimestamp(commitTime), realm, sequence, 0});
                }
            }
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

} // namespace quorvalin
