/*
 * Owns what the handles of one database file share and takes each commit from validation to its
 * after-effects. open() must finish before reads or commits are made, because the readers, the hub
 * and the outbox exist only from then on. A commit passes the faults, goes to the writer thread
 * and, only if it was newly applied, reaches the listeners and then the triggers. The engine must
 * be held by a shared_ptr, since handles and running commits take shared ownership of it.
 */
#include "platform/cloud/embedded/embedded_cloud_engine.h"

#include "platform/clock/clock.h"
#include "platform/cloud/auth/auth_account_store.h"
#include "platform/cloud/embedded/checked_reader.h"
#include "platform/cloud/embedded/embedded_account_administration.h"
#include "platform/cloud/embedded/embedded_cloud_database.h"
#include "platform/cloud/embedded/listener_hub.h"
#include "platform/cloud/embedded/query_reader.h"
#include "platform/cloud/embedded/sqlite_document_store.h"
#include "platform/cloud/embedded/trigger_outbox.h"
#include "platform/cloud/server/cloud_server_module.h"

namespace quorvalin {

EmbeddedCloudEngine::EmbeddedCloudEngine(QString filePath, std::shared_ptr<const CloudServerModule> module)
    : m_filePath(std::move(filePath)), m_module(std::move(module))
{
}

// Defined here, where the types that the header only declares are complete, as the unique_ptr
// members need to delete them.
EmbeddedCloudEngine::~EmbeddedCloudEngine() = default;

QCoro::Task<void> EmbeddedCloudEngine::open(QString secretKeyPath)
{
    // Opening waits for locks and may migrate: the writer thread does it.
    auto opening = m_writer.open(m_filePath, secretKeyPath, m_module);
    m_cipher = co_await opening;
    // The order matters: the readers need the cipher that opening yields, and the hub is built
    // from both readers.
    m_reader = std::make_unique<CheckedReader>(std::make_unique<SqliteDocumentStore>(m_filePath, false), m_cipher, m_module);
    m_queryReader = std::make_unique<QueryReader>(m_filePath, m_cipher, m_module);
    m_listeners = std::make_shared<ListenerHub>(*m_reader, *m_queryReader, m_faults);
    // A weak reference, as the engine owns the outbox and a strong one would keep both alive.
    m_outbox = std::make_unique<TriggerOutbox>(weak_from_this());
    m_outbox->start();
}

QCoro::Task<bool> EmbeddedCloudEngine::commitWrites(std::vector<CloudWrite> writes, CloudCaller caller, std::vector<ReadStamp> reads,
                                                     QString commitId, std::vector<QueryReadStamp> queryReads)
{
    if (int(writes.size()) > CloudWriteBatch::kMaxWrites)
        throw CloudException::invalidArgument(QStringLiteral("a batch holds at most 500 writes"));
    for (const CloudWrite &write : writes)
        write.validate();
    if (!m_faults.isEmpty()) {
        for (const CloudWrite &write : writes) {
            auto waiting = m_faults.apply(write.path);
            co_await waiting;
        }
    }
    // Decided before the commit but thrown only after it, so the writes stand while the caller
    // sees a failure. A resend with the same commit id then finds the commit applied and answers
    // true.
    bool answerLost = false;
    if (!m_faults.isEmpty()) {
        for (const CloudWrite &write : writes) {
            if (m_faults.takeLostAnswer(write.path)) {
                answerLost = true;
                break;
            }
        }
    }
    // The engine stays alive while the commit is under way, even when every handle goes.
    auto self = shared_from_this();
    const qint64 now = Clock::instance().nowMicrosecondsSinceEpoch();
    // Rows nobody here will run are due at once for any other backend.
    QString runner = m_outbox->runnerOfNewEvents();
    // The lease is scaled by 1000 to the microseconds of now: a lease of 30000 would add 30000000.
    const qint64 claimedUntil = runner.isEmpty() ? 0 : now + qint64(TriggerOutbox::kLease.count()) * 1000;
    CommitRequest request{std::move(writes), std::move(reads), std::move(caller), now, std::move(commitId), std::move(runner), claimedUntil,
                          std::move(queryReads)};
    auto committing = m_writer.commit(std::move(request));
    CommitOutcome outcome = co_await committing;
    if (outcome.conflict)
        co_return false;
    if (!outcome.alreadyApplied) {
        // The commit answers only after this engine's touched listeners were evaluated, and the
        // trigger events are handed over after that.
        auto telling = m_listeners->afterCommit(std::move(outcome.changes), outcome.commitCount);
        co_await telling;
        m_outbox->deliver(std::move(outcome.triggerEvents));
    }
    if (answerLost)
        throw CloudException::deadlineExceeded(QStringLiteral("the answer of a commit was lost (injected fault)"));
    co_return true;
}

void EmbeddedCloudEngine::stopServerSide()
{
    if (m_outbox)
        m_outbox->stop();
}

bool EmbeddedCloudEngine::isServerSideBusy() const
{
    return m_outbox && m_outbox->isBusy();
}

std::shared_ptr<CloudDatabase> EmbeddedCloudEngine::administrator()
{
    return std::make_shared<EmbeddedCloudDatabase>(shared_from_this(), EmbeddedIdentity{{}, true});
}

std::shared_ptr<CloudAccountAdministration> EmbeddedCloudEngine::accountAdministration(const CloudCaller &holder)
{
    // The account tables live in the same file; their store has its own connection and worker.
    if (!m_accounts)
        m_accounts = std::make_shared<AuthAccountStore>(m_filePath);
    // The store is made once and shared; the holder goes into the new wrapper alone.
    return std::make_shared<EmbeddedAccountAdministration>(m_accounts, holder);
}

} // namespace quorvalin
