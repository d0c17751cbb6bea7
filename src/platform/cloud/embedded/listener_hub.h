#pragma once

#include "platform/clock/clock.h"
#include "platform/cloud/cloud_caller.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/embedded/embedded_identity.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <variant>

namespace quorvalin {

class CheckedReader;
struct CommittedChange;

// The live listeners of one database file, on the UI thread. A listener is evaluated when it is
// registered (from the event loop, never inside the registration), after each commit of this
// process that touches its document or collection, and when the poll sees that another process
// committed documents. It gets a snapshot only when its result changed; an error ends it and is
// told once. A listener belongs to the identity that registered it: once its handle presents
// other credentials (another user signed in, or nobody), it ends with "unauthenticated".
class ListenerHub : public std::enable_shared_from_this<ListenerHub> {
public:
    struct DocumentListener {
        QString documentPath;
        CloudDatabase::DocumentListener onSnapshot;
        std::optional<CloudDocumentSnapshot> last;
    };
    struct QueryListener {
        CloudQuery query;
        CloudDatabase::QueryListener onSnapshot;
        bool delivered = false;
        std::vector<CloudDocumentSnapshot> last;
    };
    struct Listener {
        std::variant<DocumentListener, QueryListener> kind;
        std::shared_ptr<const EmbeddedIdentity> identity; // asked at every evaluation
        CloudCredentials registeredWith;
        CloudDatabase::ErrorListener onError;
    };

    // While listeners exist, commits of other processes are looked for this often.
    static constexpr std::chrono::milliseconds kPollInterval{250};

    explicit ListenerHub(CheckedReader &reader);
    ~ListenerHub();
    ListenerHub(const ListenerHub &) = delete;
    ListenerHub &operator=(const ListenerHub &) = delete;

    // The registration removes the listener; it does not keep the hub alive. The hub must be
    // owned by a shared pointer.
    CloudListenerRegistration add(Listener listener);
    void remove(quint64 id);
    // Brings the listeners of the changed documents and collections up to date.
    void afterCommit(const std::vector<CommittedChange> &changes, qint64 commitCount);
    // Looks for commits of other processes now.
    void poll();

private:
    // The caller the listener's identity vouches for now; "unauthenticated" once it changed.
    CloudCaller callerOf(const Listener &listener);
    void evaluate(quint64 id);

    CheckedReader &m_reader;
    std::map<quint64, std::shared_ptr<Listener>> m_listeners;
    quint64 m_nextId = 1;
    TimerHandle m_pollTimer;
    QObject m_context; // queues first evaluations on the event loop
    qint64 m_lastDataVersion = -1;
    qint64 m_lastCommitCount = -1;
};

} // namespace quorvalin
