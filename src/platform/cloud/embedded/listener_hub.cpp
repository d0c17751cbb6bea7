#include "platform/cloud/embedded/listener_hub.h"

#include "platform/cloud/cloud_path.h"
#include "platform/cloud/embedded/checked_reader.h"
#include "platform/cloud/embedded/cloud_fault_injector.h"
#include "platform/cloud/embedded/commit_writer.h"
#include "platform/cloud/embedded/query_reader.h"
#include "platform/cloud/embedded/snapshot_diff.h"

#include <QCoroFuture>
#include <QDebug>
#include <QSet>

#include <algorithm>

namespace quorvalin {

namespace {

// What a listener was last told. The reader thread alone keeps and compares it, one evaluation
// after the other.
struct Seen {
    bool delivered = false;
    std::optional<CloudDocumentSnapshot> document;
    std::vector<CloudDocumentSnapshot> documents;
};

// What an evaluation hands back to the UI thread: nothing when the result did not change.
struct Outcome {
    bool changed = false;
    CloudDocumentSnapshot document;
    CloudQuerySnapshot query;
};

// The work of one evaluation: only plain values go to the reader thread, never the listener's
// callbacks, which belong to the UI thread.
std::function<Outcome(CheckedReader &)> evaluation(std::variant<QString, CloudQuery> target, std::optional<CloudCredentials> credentials,
                                                   qint64 requestTime, std::shared_ptr<Seen> seen)
{
    return [target = std::move(target), credentials = std::move(credentials), requestTime, seen = std::move(seen)](CheckedReader &reader) {
        Outcome outcome;
        const CloudCaller caller = credentials ? reader.callerFor(*credentials) : CloudCaller::administrator();
        if (const auto *query = std::get_if<CloudQuery>(&target)) {
            std::vector<CloudDocumentSnapshot> documents = reader.query(caller, *query, requestTime);
            std::vector<CloudDocumentChange> changes = snapshotDiff(seen->documents, documents);
            if (seen->delivered && changes.empty())
                return outcome;
            seen->delivered = true;
            seen->documents = documents;
            outcome.query.documents = std::move(documents);
            outcome.query.changes = std::move(changes);
        } else {
            CloudDocumentSnapshot snapshot = reader.document(caller, CloudPath::document(std::get<QString>(target)), nullptr, requestTime);
            if (seen->document && seen->document->exists == snapshot.exists && seen->document->updateTime == snapshot.updateTime)
                return outcome;
            seen->document = snapshot;
            outcome.document = std::move(snapshot);
        }
        outcome.changed = true;
        return outcome;
    };
}

CloudException signedInUserChanged()
{
    return CloudException::unauthenticated(QStringLiteral("the signed-in user changed"));
}

} // namespace

struct ListenerHub::Entry {
    Listener listener;
    std::shared_ptr<Seen> seen = std::make_shared<Seen>();

    // The credentials to read with (none for the administrator); "unauthenticated" once the
    // handle presents others than at registration.
    std::optional<CloudCredentials> credentials() const
    {
        if (listener.identity->administrator)
            return std::nullopt;
        CloudCredentials current = listener.identity->current();
        if (current != listener.registeredWith)
            throw signedInUserChanged();
        return current;
    }
    const QString &path() const
    {
        if (const auto *query = std::get_if<QueryListener>(&listener.kind))
            return query->query.collectionPath();
        return std::get<DocumentListener>(listener.kind).documentPath;
    }
};

ListenerHub::ListenerHub(CheckedReader &reader, QueryReader &readerThread, CloudFaultInjector &faults)
    : m_reader(reader), m_readerThread(readerThread), m_faults(faults)
{
}

bool ListenerHub::pauses(const QString &errorCode)
{
    return errorCode == CloudException::unavailable().code() || errorCode == CloudException::deadlineExceeded().code();
}

ListenerHub::~ListenerHub()
{
    m_pollTimer.cancel();
}

CloudListenerRegistration ListenerHub::add(Listener listener)
{
    const quint64 id = m_nextId++;
    m_listeners.emplace(id, std::make_shared<Entry>(Entry{std::move(listener)}));
    std::weak_ptr<ListenerHub> weak = weak_from_this();
    if (!m_pollTimer.isActive()) {
        try {
            m_lastCommitCount = m_reader.commitCount();
        } catch (const CloudException &error) {
            // The next poll then evaluates every listener once more: harmless.
            qDebug().noquote() << "Cloud database change check failed:" << error.what();
        }
        m_pollTimer = Clock::instance().repeating(kPollInterval, [weak] {
            if (auto hub = weak.lock())
                hub->poll();
        });
    }
    ++m_firstEvaluationsQueued;
    QMetaObject::invokeMethod(
        &m_context, [weak, id] {
            if (auto hub = weak.lock()) {
                --hub->m_firstEvaluationsQueued;
                hub->evaluate(id);
            }
        },
        Qt::QueuedConnection);
    return CloudListenerRegistration([weak, id] {
        if (auto hub = weak.lock())
            hub->remove(id);
    });
}

void ListenerHub::remove(quint64 id)
{
    m_listeners.erase(id);
    m_paused.erase(id);
    if (m_listeners.empty())
        m_pollTimer.cancel();
}

QCoro::Task<void> ListenerHub::afterCommit(std::vector<CommittedChange> changes, qint64 commitCount)
{
    // When no other process committed in between, the next poll has nothing to look at again.
    if (commitCount == m_lastCommitCount + 1)
        m_lastCommitCount = commitCount;
    QSet<QString> documents;
    QSet<QString> collections;
    for (const CommittedChange &change : changes) {
        documents.insert(change.path);
        collections.insert(CloudPath::parentOf(change.path));
    }
    // The evaluations start together and queue on the reader thread; the commit waits for all.
    std::vector<QCoro::Task<void>> evaluations;
    for (const auto &[id, entry] : m_listeners) {
        const bool touched = std::holds_alternative<QueryListener>(entry->listener.kind) ? collections.contains(entry->path())
                                                                                           : documents.contains(entry->path());
        if (touched)
            evaluations.push_back(evaluate(id));
    }
    for (QCoro::Task<void> &evaluating : evaluations)
        co_await evaluating;
}
void ListenerHub::poll()
{
    // data_version is cheap and also moves for other tables of the file (the sign-in tables);
    // the commit count then tells whether documents changed.
    qint64 count;
    try {
        const qint64 version = m_reader.dataVersion();
        if (version == m_lastDataVersion)
            return;
        m_lastDataVersion = version;
        count = m_reader.commitCount();
    } catch (const CloudException &error) {
        qDebug().noquote() << "Cloud database change check failed:" << error.what();
        return;
    }
    if (count == m_lastCommitCount)
        return;
    m_lastCommitCount = count;
    std::vector<quint64> ids;
    for (const auto &entry : m_listeners)
        ids.push_back(entry.first);
    for (quint64 id : ids)
        evaluate(id);
}

QCoro::Task<void> ListenerHub::evaluate(quint64 id)
{
    auto found = m_listeners.find(id);
    if (found == m_listeners.end())
        co_return;
    // Callbacks may remove this or other listeners: work on an entry kept alive here.
    std::shared_ptr<Entry> entry = found->second;
    std::optional<CloudCredentials> credentials;
    try {
        credentials = entry->credentials();
        if (!m_faults.isEmpty())
            m_faults.failNow(entry->path());
    } catch (const CloudException &) {
        fail(id, entry, std::current_exception());
        co_return;
    }
    std::variant<QString, CloudQuery> target;
    if (const auto *query = std::get_if<QueryListener>(&entry->listener.kind))
        target = query->query;
    else
        target = entry->path();
    // The rules judge the read at the UI thread's time, as every other request.
    const qint64 requestTime = Clock::instance().nowMicrosecondsSinceEpoch();
    ++m_evaluating;
    std::weak_ptr<ListenerHub> weak = weak_from_this();
    auto reading = m_readerThread.run<Outcome>(evaluation(std::move(target), std::move(credentials), requestTime, entry->seen));
    const std::shared_ptr<WorkerResult<Outcome>> result = co_await reading;
    auto hub = weak.lock();
    if (!hub)
        co_return;
    --m_evaluating;
    found = m_listeners.find(id);
    if (found == m_listeners.end() || found->second != entry)
        co_return;
    std::exception_ptr failure = result->error;
    try {
        // The read was made for the identity that registered the listener: one that signed
        // out meanwhile hears nothing of it.
        entry->credentials();
    } catch (const CloudException &) {
        failure = std::current_exception();
    }
    if (failure) {
        fail(id, entry, failure);
        co_return;
    }
    m_paused.erase(id);
    const Outcome &outcome = *result->value;
    if (!outcome.changed)
        co_return;
    if (auto *query = std::get_if<QueryListener>(&entry->listener.kind)) {
        const CloudDatabase::QueryListener callback = query->onSnapshot;
        callback(outcome.query);
    } else {
        const CloudDatabase::DocumentListener callback = std::get<DocumentListener>(entry->listener.kind).onSnapshot;
        callback(outcome.document);
    }
}

void ListenerHub::fail(quint64 id, const std::shared_ptr<Entry> &entry, std::exception_ptr failure)
{
    CloudException error = CloudException::internal();
    try {
        std::rethrow_exception(failure);
    } catch (const CloudException &thrown) {
        error = thrown;
    } catch (const std::exception &thrown) {
        error = CloudException::internal(QString::fromUtf8(thrown.what()));
    }
    if (pauses(error.code())) {
        pause(id, error);
        return;
    }
    // A refused or broken listener stops; its owner hears why once.
    const CloudDatabase::ErrorListener onError = entry->listener.onError;
    remove(id);
    if (onError)
        onError(error);
    else
        qDebug().noquote() << "Cloud listener stopped:" << error.what();
}

void ListenerHub::pause(quint64 id, const CloudException &error)
{
    // A passing failure is the backend's business, not the owner's: it keeps its last snapshot.
    Pause &paused = m_paused[id];
    if (paused.delay.count() == 0)
        qDebug().noquote() << "Cloud listener paused, retrying:" << error.what();
    paused.delay = paused.delay.count() == 0 ? kFirstRetryDelay : std::min(paused.delay * 2, kMaxRetryDelay);
    std::weak_ptr<ListenerHub> weak = weak_from_this();
    paused.retry = Clock::instance().singleShot(paused.delay, [weak, id] {
        if (auto hub = weak.lock())
            hub->evaluate(id);
    });
}

} // namespace quorvalin
