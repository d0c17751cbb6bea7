#include "platform/cloud/embedded/embedded_cloud_database.h"

#include "platform/clock/clock.h"
#include "platform/cloud/cloud_function_registry.h"
#include "platform/cloud/cloud_trigger_registry.h"
#include "platform/cloud/embedded/checked_reader.h"
#include "platform/cloud/embedded/cloud_fault_injector.h"
#include "platform/cloud/embedded/commit_writer.h"
#include "platform/cloud/embedded/embedded_transaction.h"
#include "platform/cloud/embedded/listener_hub.h"
#include "platform/cloud/embedded/sqlite_document_store.h"
#include "platform/cloud/security/cloud_secret_fields.h"

#include <QDebug>

namespace quorvalin {

// What the views of one file share: its parts, and the server side registered on it.
class EmbeddedCloudDatabase::Engine : public std::enable_shared_from_this<Engine> {
public:
    explicit Engine(QString path) : filePath(std::move(path)) {}

    // Validates, injects faults, commits on the writer thread, then tells listeners and
    // triggers. Returns false when a read stamp no longer held (nothing was written).
    QCoro::Task<bool> commitWrites(std::vector<CloudWrite> writes, CloudCaller caller, std::vector<ReadStamp> reads)
    {
        if (int(writes.size()) > CloudWriteBatch::kMaxWrites)
            throw CloudException::invalidArgument(QStringLiteral("a batch holds at most 500 writes"));
        for (const CloudWrite &write : writes)
            write.validate();
        if (!faults.isEmpty()) {
            for (const CloudWrite &write : writes) {
                auto waiting = faults.apply(write.path);
                co_await waiting;
            }
        }
        // The parts stay alive while the commit is under way, even when every view goes.
        auto self = shared_from_this();
        CommitRequest request{std::move(writes), std::move(reads), std::move(caller), Clock::instance().nowMicrosecondsSinceEpoch(),
                              !triggers.isEmpty()};
        auto committing = writer.commit(std::move(request));
        const CommitOutcome outcome = co_await committing;
        if (outcome.conflict)
            co_return false;
        listeners->afterCommit(outcome.changes, outcome.commitCount);
        runTriggers(outcome);
        co_return true;
    }

    void runTriggers(const CommitOutcome &outcome)
    {
        if (triggers.isEmpty())
            return;
        for (const CommittedChange &change : outcome.changes) {
            for (CloudTriggerRegistry::Match &match : triggers.matching(change.path)) {
                CloudTriggerEvent event{change.path, match.parameters, change.before, change.after, outcome.commitTime, administrator()};
                runTrigger(std::move(match.handler), std::move(event));
            }
        }
    }

    static QCoro::Task<void> runTrigger(CloudTriggerRegistry::Handler handler, CloudTriggerEvent event)
    {
        try {
            auto running = handler(event);
            co_await running;
        } catch (const std::exception &error) {
            qDebug().noquote() << "Cloud trigger on" << event.path << "failed:" << error.what();
        }
    }

    std::shared_ptr<EmbeddedCloudDatabase> administrator()
    {
        return std::make_shared<EmbeddedCloudDatabase>(PrivateTag{}, shared_from_this(),
                                                       std::make_shared<CallerProvider>([] { return CloudCaller::administrator(); }));
    }

    QString filePath;
    CommitWriter writer;
    std::unique_ptr<CheckedReader> reader;
    std::shared_ptr<ListenerHub> listeners;
    std::shared_ptr<CloudSecretFields> secretFields = std::make_shared<CloudSecretFields>();
    CloudFunctionRegistry functions;
    CloudTriggerRegistry triggers;
    CloudFaultInjector faults;
};

EmbeddedCloudDatabase::EmbeddedCloudDatabase(PrivateTag, std::shared_ptr<Engine> engine, std::shared_ptr<CallerProvider> caller)
    : m_engine(std::move(engine)), m_caller(std::move(caller))
{
}

EmbeddedCloudDatabase::~EmbeddedCloudDatabase() = default;

QCoro::Task<std::shared_ptr<EmbeddedCloudDatabase>> EmbeddedCloudDatabase::open(QString filePath, QString secretKeyPath)
{
    auto engine = std::make_shared<Engine>(filePath);
    // Opening waits for locks and may migrate: the writer thread does it.
    auto opening = engine->writer.open(filePath, secretKeyPath, engine->secretFields);
    std::shared_ptr<const CloudSecretCipher> cipher = co_await opening;
    engine->reader = std::make_unique<CheckedReader>(std::make_unique<SqliteDocumentStore>(filePath, false), std::move(cipher));
    engine->listeners = std::make_shared<ListenerHub>(*engine->reader);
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
    if (!engine->faults.isEmpty()) {
        auto waiting = engine->faults.apply(documentPath);
        co_await waiting;
    }
    co_return engine->reader->document(caller, path);
}

QCoro::Task<CloudQuerySnapshot> EmbeddedCloudDatabase::query(CloudQuery query, CloudSource)
{
    query.validate();
    auto engine = m_engine;
    const CloudCaller caller = currentCaller();
    if (!engine->faults.isEmpty()) {
        auto waiting = engine->faults.apply(query.collectionPath());
        co_await waiting;
    }
    CloudQuerySnapshot snapshot;
    snapshot.documents = engine->reader->query(caller, query);
    co_return snapshot;
}

QCoro::Task<void> EmbeddedCloudDatabase::commit(CloudWriteBatch batch)
{
    if (batch.isEmpty())
        co_return;
    auto engine = m_engine;
    auto committing = engine->commitWrites(batch.takeWrites(), currentCaller(), {});
    co_await committing;
}

QCoro::Task<void> EmbeddedCloudDatabase::runTransaction(TransactionBody body)
{
    auto engine = m_engine;
    const CloudCaller caller = currentCaller();
    for (int attempt = 0; attempt < kMaxTransactionAttempts; ++attempt) {
        EmbeddedTransaction transaction(*engine->reader, engine->faults, caller);
        auto running = body(transaction);
        co_await running;
        if (transaction.writes().empty() && transaction.reads().empty())
            co_return;
        auto committing = engine->commitWrites(transaction.writes(), caller, transaction.reads());
        if (co_await committing)
            co_return;
    }
    throw CloudException::aborted(QStringLiteral("documents read by the transaction kept changing"));
}

CloudListenerRegistration EmbeddedCloudDatabase::listen(const QString &documentPath, DocumentListener onSnapshot, ErrorListener onError)
{
    return m_engine->listeners->add(ListenerHub::Listener{ListenerHub::DocumentListener{documentPath, std::move(onSnapshot), {}}, m_caller,
                                                          std::move(onError)});
}

CloudListenerRegistration EmbeddedCloudDatabase::listen(const CloudQuery &query, QueryListener onSnapshot, ErrorListener onError)
{
    return m_engine->listeners->add(ListenerHub::Listener{ListenerHub::QueryListener{query, std::move(onSnapshot), false, {}}, m_caller,
                                                          std::move(onError)});
}

QCoro::Task<void> EmbeddedCloudDatabase::probeReachability()
{
    auto engine = m_engine;
    if (!engine->faults.isEmpty()) {
        auto waiting = engine->faults.apply(QStringLiteral("companies"));
        co_await waiting;
    }
    engine->reader->dataVersion();
}

QCoro::Task<CloudMap> EmbeddedCloudDatabase::call(QString functionName, CloudMap data)
{
    auto engine = m_engine;
    const CloudCaller caller = currentCaller();
    engine->reader->admit(caller);
    auto calling = engine->functions.call(functionName, caller, std::move(data));
    co_return co_await calling;
}

QCoro::Task<QString> EmbeddedCloudDatabase::integrityCheck()
{
    auto engine = m_engine;
    try {
        auto checking = engine->writer.integrityCheck();
        QString answer = co_await checking;
        co_return answer;
    } catch (const CloudException &error) {
        // The check answers what it found; a file it cannot read is such an answer.
        co_return QString::fromUtf8(error.what());
    }
}

void EmbeddedCloudDatabase::checkForExternalChanges()
{
    m_engine->listeners->poll();
}

} // namespace quorvalin
