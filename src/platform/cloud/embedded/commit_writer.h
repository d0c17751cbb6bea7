#pragma once

#include "platform/cloud/cloud_caller.h"
#include "platform/cloud/cloud_query.h"
#include "platform/cloud/cloud_write.h"
#include "platform/cloud/embedded/pending_trigger_event.h"

#include <QThreadPool>

#include <QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvalin {

class CloudSecretCipher;
class CloudServerModule;
class SqliteDocumentStore;

// What a transaction read: the document's update time then, nothing when it was missing.
struct ReadStamp {
    QString path;
    std::optional<qint64> updateTime;
};

// What a transaction's query answered: the documents in answer order with their update times.
struct QueryReadStamp {
    CloudQuery query;
    std::vector<ReadStamp> answer;
};

// One document a commit changed, as plain documents (secrets open).
struct CommittedChange {
    QString path;
    std::optional<CloudMap> before; // only when a trigger names the document
    std::optional<CloudMap> after;
};

struct CommitRequest {
    std::vector<CloudWrite> writes;
    std::vector<ReadStamp> reads;
    CloudCaller caller;
    qint64 clockNow = 0;
    // Applied once: a commit whose id the journal holds writes nothing (an empty id is never looked up).
    QString commitId;
    // Who runs the outbox rows the commit adds, and until when they are theirs.
    QString claimant;
    qint64 claimedUntil = 0;
    // Queries a transaction read: their answers must still be the same.
    std::vector<QueryReadStamp> queryReads;
};

struct CommitOutcome {
    // A read stamp no longer held: nothing was written.
    bool conflict = false;
    // The commit id was applied before: nothing was written now.
    bool alreadyApplied = false;
    CloudTimestamp commitTime;
    qint64 commitCount = 0;
    std::vector<CommittedChange> changes;
    // The outbox rows added, claimed by the request's claimant.
    std::vector<PendingTriggerEvent> triggerEvents;
};

// Writes commits on a thread of its own, over a connection of its own, so that the fsync of a
// commit never holds up the UI thread. A commit is one SQLite transaction (CommitTransaction).
// Commit times only grow, also across processes sharing the file.
class CommitWriter {
public:
    // A stored document may hold at most this many bytes.
    static constexpr int kMaxDocumentBytes = 1048576;
    // And at most this many fields, counted at every depth (map keys included), as the hosted
    // database counts them.
    static constexpr int kMaxDocumentFields = 20000;

    CommitWriter();
    ~CommitWriter(); // waits for the commit under way
    CommitWriter(const CommitWriter &) = delete;
    CommitWriter &operator=(const CommitWriter &) = delete;

    // Opens the file (migrating its schema) and the secret key on the writer thread and answers
    // the cipher the readers share. The key is read before the file is opened, so a missing or
    // broken key leaves the file untouched; a file remembers the key that sealed its secrets and
    // refuses another ("failed-precondition"; a key made just now for it is removed again).
    // The module's rules judge every commit; its secret fields are sealed.
    QCoro::Task<std::shared_ptr<const CloudSecretCipher>> open(QString filePath, QString secretKeyPath,
                                                               std::shared_ptr<const CloudServerModule> module);
    // Fails with the commit's CloudException; the outcome says when a read stamp did not hold.
    QCoro::Task<CommitOutcome> commit(CommitRequest request);
    // "ok" for a sound file.
    QCoro::Task<QString> integrityCheck();
    // Runs other work on the writer's connection (the trigger outbox's); fails with its exception.
    using Work = std::function<void(SqliteDocumentStore &store, const CloudSecretCipher &cipher)>;
    QCoro::Task<void> run(Work work);

private:
    QThreadPool m_pool;
    std::shared_ptr<SqliteDocumentStore> m_store; // used on the writer thread only
    std::shared_ptr<const CloudSecretCipher> m_cipher;
    std::shared_ptr<const CloudServerModule> m_module;
};

} // namespace quorvalin
