#include "platform/cloud/embedded/embedded_cloud_engine.h"

#include "platform/clock/clock.h"
#include "platform/cloud/embedded/checked_reader.h"
#include "platform/cloud/embedded/embedded_cloud_database.h"
#include "platform/cloud/embedded/listener_hub.h"
#include "platform/cloud/embedded/sqlite_document_store.h"
#include "platform/cloud/server/cloud_server_module.h"

#include <QDebug>

namespace quorvalin {

namespace {

QCoro::Task<void> runTrigger(CloudTriggerRegistry::Handler handler, CloudTriggerEvent event)
{
    try {
        auto running = handler(event);
        co_await running;
    } catch (const std::exception &error) {
        qDebug().noquote() << "Cloud trigger on" << event.path << "failed:" << error.what();
    }
}

} // namespace

EmbeddedCloudEngine::EmbeddedCloudEngine(QString filePath, std::shared_ptr<const CloudServerModule> module)
    : m_filePath(std::move(filePath)), m_module(std::move(module))
{
}

EmbeddedCloudEngine::~EmbeddedCloudEngine() = default;

QCoro::Task<void> EmbeddedCloudEngine::open(QString secretKeyPath)
{
    // Opening waits for locks and may migrate: the writer thread does it.
    auto opening = m_writer.open(m_filePath, secretKeyPath, m_module);
    m_cipher = co_await opening;
    m_reader = std::make_unique<CheckedReader>(std::make_unique<SqliteDocumentStore>(m_filePath, false), m_cipher, m_module);
    m_listeners = std::make_shared<ListenerHub>(*m_reader, m_faults);
}

QCoro::Task<bool> EmbeddedCloudEngine::commitWrites(std::vector<CloudWrite> writes, CloudCaller caller, std::vector<ReadStamp> reads)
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
    // The engine stays alive while the commit is under way, even when every handle goes.
    auto self = shared_from_this();
    CommitRequest request{std::move(writes), std::move(reads), std::move(caller), Clock::instance().nowMicrosecondsSinceEpoch(),
                          !m_module->triggers().isEmpty()};
    auto committing = m_writer.commit(std::move(request));
    const CommitOutcome outcome = co_await committing;
    if (outcome.conflict)
        co_return false;
    m_listeners->afterCommit(outcome.changes, outcome.commitCount);
    runTriggers(outcome);
    co_return true;
}

void EmbeddedCloudEngine::runTriggers(const CommitOutcome &outcome)
{
    const CloudTriggerRegistry &triggers = m_module->triggers();
    if (triggers.isEmpty())
        return;
    for (const CommittedChange &change : outcome.changes) {
        for (CloudTriggerRegistry::Match &match : triggers.matching(change.path)) {
            CloudTriggerEvent event{change.path, match.parameters, change.before, change.after, outcome.commitTime, administrator()};
            runTrigger(std::move(match.handler), std::move(event));
        }
    }
}

std::shared_ptr<CloudDatabase> EmbeddedCloudEngine::administrator()
{
    return std::make_shared<EmbeddedCloudDatabase>(shared_from_this(), EmbeddedIdentity{{}, true});
}

} // namespace quorvalin
