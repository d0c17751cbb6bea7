#include "platform/cloud/embedded/listener_hub.h"

#include "platform/cloud/cloud_path.h"
#include "platform/cloud/embedded/checked_reader.h"
#include "platform/cloud/embedded/cloud_fault_injector.h"
#include "platform/cloud/embedded/commit_writer.h"
#include "platform/cloud/embedded/snapshot_diff.h"

#include <QDebug>
#include <QSet>

#include <algorithm>

namespace quorvalin {

ListenerHub::ListenerHub(CheckedReader &reader, CloudFaultInjector &faults) : m_reader(reader), m_faults(faults) {}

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
    m_listeners.emplace(id, std::make_shared<Listener>(std::move(listener)));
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
    QMetaObject::invokeMethod(
        &m_context, [weak, id] {
            if (auto hub = weak.lock())
                hub->evaluate(id);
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

void ListenerHub::afterCommit(const std::vector<CommittedChange> &changes, qint64 commitCount)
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
    std::vector<quint64> affected;
    for (const auto &[id, listener] : m_listeners) {
        const bool touched = std::visit(
            [&](const auto &kind) {
                if constexpr (std::is_same_v<std::decay_t<decltype(kind)>, QueryListener>)
                    return collections.contains(kind.query.collectionPath());
                else
                    return documents.contains(kind.documentPath);
            },
            listener->kind);
        if (touched)
            affected.push_back(id);
    }
    for (quint64 id : affected)
        evaluate(id);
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

CloudCaller ListenerHub::callerOf(const Listener &listener)
{
    if (listener.identity->administrator)
        return CloudCaller::administrator();
    const CloudCredentials credentials = listener.identity->current();
    if (credentials != listener.registeredWith)
        throw CloudException::unauthenticated(QStringLiteral("the signed-in user changed"));
    return m_reader.callerFor(credentials);
}

void ListenerHub::evaluate(quint64 id)
{
    auto found = m_listeners.find(id);
    if (found == m_listeners.end())
        return;
    // Callbacks may remove this or other listeners: work on a listener kept alive here.
    std::shared_ptr<Listener> listener = found->second;
    try {
        const CloudCaller caller = callerOf(*listener);
        if (auto *query = std::get_if<QueryListener>(&listener->kind)) {
            if (!m_faults.isEmpty())
                m_faults.failNow(query->query.collectionPath());
            std::vector<CloudDocumentSnapshot> documents = m_reader.query(caller, query->query);
            m_paused.erase(id);
            std::vector<CloudDocumentChange> changes = snapshotDiff(query->last, documents);
            if (query->delivered && changes.empty())
                return;
            query->delivered = true;
            query->last = documents;
            const CloudDatabase::QueryListener callback = query->onSnapshot;
            CloudQuerySnapshot snapshot;
            snapshot.documents = std::move(documents);
            snapshot.changes = std::move(changes);
            callback(snapshot);
        } else {
            auto &document = std::get<DocumentListener>(listener->kind);
            if (!m_faults.isEmpty())
                m_faults.failNow(document.documentPath);
            CloudDocumentSnapshot snapshot = m_reader.document(caller, CloudPath::document(document.documentPath));
            m_paused.erase(id);
            if (document.last && document.last->exists == snapshot.exists && document.last->updateTime == snapshot.updateTime)
                return;
            document.last = snapshot;
            const CloudDatabase::DocumentListener callback = document.onSnapshot;
            callback(snapshot);
        }
    } catch (const CloudException &error) {
        if (pauses(error.code())) {
            pause(id, error);
            return;
        }
        // A refused or broken listener stops; its owner hears why once.
        const CloudDatabase::ErrorListener onError = listener->onError;
        remove(id);
        if (onError)
            onError(error);
        else
            qDebug().noquote() << "Cloud listener stopped:" << error.what();
    }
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
