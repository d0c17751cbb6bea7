#pragma once

#include "platform/clock/clock.h"
#include "platform/cloud/cloud_caller.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/embedded/embedded_identity.h"

#include <QObject>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <variant>

namespace quorvalin {

class CheckedReader;
class CloudFaultInjector;
class QueryReader;
struct CommittedChange;

// The live listeners of one database file, on the UI thread. A listener is evaluated when it is
// registered (from the event loop, never inside the registration), after each commit of this
// process that touches its document or collection (before that commit's caller resumes), and
// when the poll sees that another process committed documents; one evaluation reads the newest
// state, so the commits it notices are merged into one snapshot. It gets a snapshot only when its
// result changed. Evaluations read, decode and compare on the QueryReader's thread, one after
// another in the order asked: the UI thread only hands the result to the listener. A failed read
// that may pass later ("unavailable", "deadline-exceeded") pauses it: nobody is told (one debug
// line), it reads again after kFirstRetryDelay, twice as long after each further failure up to
// kMaxRetryDelay, and at once on the next commit or poll that concerns it. Any other error ends
// it and is told once. A listener belongs to the identity that registered it: once its handle
// presents other credentials (another user signed in, or nobody), it ends with
// "unauthenticated", also when the credentials changed while it was being read. Evaluations use
// up the injected failures (not the delays) of their document or collection path.
class ListenerHub : public std::enable_shared_from_this<ListenerHub> {
public:
    struct DocumentListener {
        QString documentPath;
        CloudDatabase::DocumentListener onSnapshot;
    };
    struct QueryListener {
        CloudQuery query;
        CloudDatabase::QueryListener onSnapshot;
    };
    struct Listener {
        std::variant<DocumentListener, QueryListener> kind;
        std::shared_ptr<const EmbeddedIdentity> identity; // asked at every evaluation
        CloudCredentials registeredWith;
        CloudDatabase::ErrorListener onError;
    };

    // While listeners exist, commits of other processes are looked for this often.
    static constexpr std::chrono::milliseconds kPollInterval{250};
    static constexpr std::chrono::milliseconds kFirstRetryDelay{1000};
    static constexpr std::chrono::milliseconds kMaxRetryDelay{30000};

    // Whether an error with this code pauses a listener rather than ending it.
    static bool pauses(const QString &errorCode);

    // reader: the UI thread's, for the poll's change checks; evaluations use readerThread's.
    ListenerHub(CheckedReader &reader, QueryReader &readerThread, CloudFaultInjector &faults);
    ~ListenerHub();
    ListenerHub(const ListenerHub &) = delete;
    ListenerHub &operator=(const ListenerHub &) = delete;

    // The registration removes the listener; it does not keep the hub alive. The hub must be
    // owned by a shared pointer.
    CloudListenerRegistration add(Listener listener);
    void remove(quint64 id);
    // Brings the listeners of the changed documents and collections up to date; done once each
    // of them was told, or found nothing new.
    QCoro::Task<void> afterCommit(std::vector<CommittedChange> changes, qint64 commitCount);
    // Looks for commits of other processes now.
    void poll();
    // No evaluation is under way or waiting for the event loop (for tests, which wait for the
    // reader thread before they look at what listeners were told).
    bool isSettled() const { return m_evaluating == 0 && m_firstEvaluationsQueued == 0; }

    struct Entry;

private:
    // Never fails: what goes wrong pauses or ends the listener.
    QCoro::Task<void> evaluate(quint64 id);
    void fail(quint64 id, const std::shared_ptr<Entry> &entry, std::exception_ptr failure);
    void pause(quint64 id, const CloudException &error);

    struct Pause {
        std::chrono::milliseconds delay{0}; // of the retry under way
        TimerHandle retry;
    };

    CheckedReader &m_reader;
    QueryReader &m_readerThread;
    CloudFaultInjector &m_faults;
    std::map<quint64, std::shared_ptr<Entry>> m_listeners;
    std::map<quint64, Pause> m_paused;
    quint64 m_nextId = 1;
    TimerHandle m_pollTimer;
    QObject m_context; // queues first evaluations on the event loop
    qint64 m_lastDataVersion = -1;
    qint64 m_lastCommitCount = -1;
    int m_evaluating = 0;
    int m_firstEvaluationsQueued = 0;
};

} // namespace quorvalin
