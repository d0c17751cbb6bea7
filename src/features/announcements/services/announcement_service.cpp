/*
 * Creates announcements, waits for their delivery and streams lists, single records and the start
 * of the send pause. Each stream goes through startStream() first; if the company's paths are
 * missing or their lookup throws, one queued answer is the whole stream. Otherwise lists and the
 * pause start run on CloudRecordWatch, and a single document runs on the coroutine here. These
 * later stages resolve the paths again through a copy of the service, so a stream can outlive the
 * object it was started from. Creating and waiting throw to the awaiting caller, while streams
 * report through onError.
 */
#include "features/announcements/services/announcement_service.h"

#include "core/firebase/cloud_record_watch.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/firebase/firestore_scope.h"
#include "core/services/company_context.h"
#include "core/utils/detached_task.h"
#include "features/announcements/utils/announcement_send_cooldown.h"
#include "features/auth/controllers/auth_controller.h"
#include "platform/clock/clock.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_query.h"
#include "platform/cloud/cloud_write_batch.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"
#include "platform/errors/state_error.h"
#include "platform/errors/timeout_error.h"
#include "platform/errors/type_error.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDebug>
#include <QFuture>
#include <QPromise>

#include <memory>

namespace quorvalin {

namespace {

using AnnouncementWatch = CloudRecordWatch<CompanyAnnouncement>;

// The pause start of one announcement document.
struct AnnouncementPauseStart {
    std::optional<CloudTimestamp> start;
};
using PauseStartWatch = CloudRecordWatch<AnnouncementPauseStart>;

// The queries below filter and order by these names, so they have to match the stored spelling;
// Firestore leaves a document without the ordering field out of the result.
const QString kStatusField = QStringLiteral("status");
const QString kCreatedAtField = QStringLiteral("createdAt");
const QString kSentAtField = QStringLiteral("sentAt");
const QString kRecipientsField = QStringLiteral("resolvedRecipientUids");

// An unreadable document comes back without a record and with the reason as text, so a single bad
// entry does not end the list. Exceptions other than TypeError pass through.
CloudDecodedDocument<CompanyAnnouncement> decodeAnnouncementDocument(const CloudDocumentSnapshot &document)
{
    CloudDecodedDocument<CompanyAnnouncement> decoded{document.id, document.updateTime, std::nullopt, {}};
    try {
        decoded.record = CompanyAnnouncement::fromFirestore(document.data, document.id);
    } catch (const TypeError &error) {
        decoded.failure = error.message();
    }
    return decoded;
}

void reportUnreadableAnnouncement(const CloudDecodedDocument<CompanyAnnouncement> &document)
{
    qDebug().noquote() << QStringLiteral("Announcement %1 left out: %2").arg(document.id, document.failure);
}

// Unlike the list decoder, this one yields a record even for a document that does not read as an
// announcement. Dropping it would lift the pause although something was just sent.
CloudDecodedDocument<AnnouncementPauseStart> decodePauseStart(const CloudDocumentSnapshot &document)
{
    std::optional<CloudTimestamp> createdAt;
    try {
        createdAt = CompanyAnnouncement::fromFirestore(document.data, document.id).createdAt();
    } catch (const TypeError &) {
        // The commit time alone still holds the pause, as it does on the server.
    }
    return {document.id, document.updateTime,
            AnnouncementPauseStart{AnnouncementSendCooldown::startOf(createdAt, document.createTime)}, {}};
}

// A value delivered once on the next event-loop turn, unless the registration went first.
CloudListenerRegistration deliverOnce(std::function<void()> deliver)
{
    auto cancelled = std::make_shared<bool>(false);
    // The queued call runs after the stream method has returned, so the caller can already have
    // stored, or removed, its registration. Removal sets the flag, and the queued call then does
    // nothing.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [cancelled, deliver = std::move(deliver)] {
            if (!*cancelled)
                deliver();
        },
        Qt::QueuedConnection);
    return CloudListenerRegistration([cancelled] { *cancelled = true; });
}

// The tenant's paths for a stream. Without them the stream cannot start, and `unstarted` is its
// one delivery: the failure of the lookup, or the stream's empty value.
struct StreamStart {
    std::optional<FirestorePathResolver> scope;
    std::optional<CloudListenerRegistration> unstarted;
};

// Leaves exactly one member of the result set. Callers return unstarted when it is there and may
// dereference scope only after that test.
StreamStart startStream(const std::function<std::optional<FirestorePathResolver>()> &tryScope, AnnouncementService::ErrorHandler onError,
                        std::function<void()> deliverEmpty)
{
    StreamStart start;
    try {
        start.scope = tryScope();
    } catch (...) {
        // The exception is captured now, since no exception is current any more when the queued
        // call runs.
        start.unstarted = deliverOnce([onError, failure = std::current_exception()] {
            if (onError)
                onError(failure);
        });
        return start;
    }
    if (!start.scope)
        start.unstarted = deliverOnce(std::move(deliverEmpty));
    return start;
}

CloudListenerRegistration watchAnnouncements(std::function<FirestorePathResolver()> scope,
                                             std::function<CloudQuery(const FirestorePathResolver &)> query,
                                             AnnouncementService::ListWatcher onList,
                                             AnnouncementService::ErrorHandler onError)
{
    // There is one query and no second one, so the merge step hands the primary records on
    // unchanged and ignores its other argument.
    AnnouncementWatch::Setup setup{
        std::move(scope),
        [query = std::move(query)](const FirestorePathResolver &scope) {
            return AnnouncementWatch::Plan{query(scope), std::nullopt,
                                           [](const AnnouncementWatch::Records &primary, const AnnouncementWatch::Records *) {
                                               return primary;
                                           }};
        },
        &decodeAnnouncementDocument,
        &reportUnreadableAnnouncement,
    };
    return AnnouncementWatch::start(std::move(setup), std::move(onList), std::move(onError));
}

// One live document behind the connectivity guard: its snapshots until the registration goes
// or the listener fails.
struct DocumentWatch {
    // Stays empty until the guard has passed; before that, stopped is what ends the watch.
    CloudListenerRegistration listener;
    bool stopped = false;
};

// The parameters are copies kept in the coroutine frame, as the caller returns while the guard is
// still being awaited. Each failure sets stopped before onError runs, so the error is delivered
// once and is the last delivery.
QCoro::Task<void> runDocumentWatch(std::shared_ptr<DocumentWatch> watch, std::function<FirestorePathResolver()> scope, QString path,
                                   std::function<void(const CloudDocumentSnapshot &)> onSnapshot,
                                   AnnouncementService::ErrorHandler onError)
{
    auto passing = attempt(FirebaseConnectivityGuard::requireAccess());
    const Attempt<void> passed = co_await passing;
    // A registration removed during the wait ends the task silently, with neither a value nor an
    // error.
    if (watch->stopped)
        co_return;
    if (passed.failure) {
        watch->stopped = true;
        if (onError)
            onError(passed.failure);
        co_return;
    }
    std::shared_ptr<CloudDatabase> database;
    try {
        // This lookup supplies just the database; the path was built when the stream started. It
        // may throw if the company is no longer resolved after the wait.
        database = scope().database();
    } catch (...) {
        watch->stopped = true;
        if (onError)
            onError(std::current_exception());
        co_return;
    }
    // The callbacks are held by the listener, which the watch itself owns. A weak pointer avoids
    // that cycle and lets a late callback find nothing once the watch is gone.
    const std::weak_ptr<DocumentWatch> weak = watch;
    watch->listener = database->listen(
        path,
        [weak, onSnapshot](const CloudDocumentSnapshot &snapshot) {
            const std::shared_ptr<DocumentWatch> held = weak.lock();
            if (held && !held->stopped)
                onSnapshot(snapshot);
        },
        [weak, onError](const CloudException &error) {
            const std::shared_ptr<DocumentWatch> held = weak.lock();
            if (!held || held->stopped)
                return;
            held->stopped = true;
            if (onError)
                onError(std::make_exception_ptr(error));
        });
}

// Shared by creating, waiting and streaming, so all three address the same document for the same
// id and paths.
QString announcementPath(const FirestorePathResolver &scope, const QString &announcementId)
{
    return scope.announcementsCollection() + QLatin1Char('/') + announcementId;
}

// What the delivery wait settles with: the final record, a failure, or the end of the time.
struct DeliveryWait {
    // Carries no value and just wakes the waiter; the outcome is in record and failure.
    QPromise<void> done;
    std::optional<CompanyAnnouncement> record;
    std::exception_ptr failure;
    bool settled = false;

    // A snapshot, a listener error and the timer compete to end the wait; the first one wins and
    // later calls do nothing. The outcome has to be stored before this call, because the waiter
    // reads it afterwards. The timer stores nothing, and that absence is what marks a timeout.
    void settle()
    {
        if (settled)
            return;
        settled = true;
        done.finish();
    }
};

} // namespace

AnnouncementService::AnnouncementService() = default;

AnnouncementService::AnnouncementService(Dependencies dependencies) : m_dependencies(std::move(dependencies)) {}

// A missing company is an ordinary answer here, which the streams turn into their empty value;
// requireScope() treats it as an error.
std::optional<FirestorePathResolver> AnnouncementService::tryScope() const
{
    return m_dependencies.scope ? m_dependencies.scope() : FirestoreScope::tryActive();
}

FirestorePathResolver AnnouncementService::requireScope() const
{
    // Without an injected resolver the process-wide scope answers directly. With one, its empty
    // result is turned into the StateError, so callers can use the returned paths without a test.
    if (!m_dependencies.scope)
        return FirestoreScope::active();
    std::optional<FirestorePathResolver> scope = m_dependencies.scope();
    if (!scope)
        throw StateError(CompanyContext::kNotResolvedMessage);
    return *scope;
}

// The record is taken by value because the task suspends. The service itself has to stay alive
// until the guard has passed, since requireScope() reads its members after that wait.
QCoro::Task<void> AnnouncementService::createAnnouncement(CompanyAnnouncement announcement) const
{
    // The role is checked before the first suspension, so a refused user causes no connectivity
    // check and no write. No signed-in user counts as refused.
    const std::optional<AppUser> user = m_dependencies.currentUser ? m_dependencies.currentUser() : AuthController::instance().currentUser();
    if (!user || !(user->isRoot() || user->isManager()))
        throw StateError(kPermissionDeniedMessage);
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    // Looked up after the guard, so the write goes to the company that is current once the wait is
    // over.
    const FirestorePathResolver scope = requireScope();
    // The device's time now, not the record's, is what the document keeps.
    const CloudTimestamp createdAt(Clock::instance().nowMicrosecondsSinceEpoch());
    CloudWriteBatch batch;
    batch.set(announcementPath(scope, announcement.id()), announcement.toCreateFirestore(createdAt));
    auto writing = scope.database()->commit(batch);
    // A failed commit throws out of the task to the awaiting caller; unlike a read mark, it is not
    // swallowed.
    co_await writing;
}

// Reads the document once and listens only if that read gives no final status. As in
// createAnnouncement(), the service has to live until the guard has passed.
QCoro::Task<CompanyAnnouncement> AnnouncementService::waitForDeliveryComplete(QString announcementId) const
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver scope = requireScope();
    const QString path = announcementPath(scope, announcementId);
    auto reading = scope.database()->get(path);
    const CloudDocumentSnapshot first = co_await reading;
    // A document that does not exist yet is no failure: the wait goes on with the listener. One
    // that exists but cannot be read throws from here.
    if (first.exists) {
        const CompanyAnnouncement record = CompanyAnnouncement::fromFirestore(first.data, first.id);
        if (AnnouncementSendStatusNames::isFinal(record.status()))
            co_return record;
    }

    // The coroutine frame is the only owner, and the callbacks hold weak pointers. A snapshot or
    // timer that fires after the task has ended therefore finds nothing to settle.
    auto wait = std::make_shared<DeliveryWait>();
    wait->done.start();
    const std::weak_ptr<DeliveryWait> weak = wait;
    CloudListenerRegistration listener = scope.database()->listen(
        path,
        [weak, announcementId](const CloudDocumentSnapshot &snapshot) {
            const std::shared_ptr<DeliveryWait> held = weak.lock();
            if (!held || held->settled)
                return;
            try {
                // A document without data reads as an empty map: pending.
                CompanyAnnouncement record = CompanyAnnouncement::fromFirestore(snapshot.data, announcementId);
                // A status that is not final leaves the wait open for the next snapshot. An
                // unreadable document, by contrast, ends it with the failure caught below.
                if (!AnnouncementSendStatusNames::isFinal(record.status()))
                    return;
                held->record = std::move(record);
            } catch (...) {
                held->failure = std::current_exception();
            }
            held->settle();
        },
        [weak](const CloudException &error) {
            const std::shared_ptr<DeliveryWait> held = weak.lock();
            if (!held || held->settled)
                return;
            held->failure = std::make_exception_ptr(error);
            held->settle();
        });
    // The 90000 ms begin here, after the guard and the first read, so the whole call can take
    // longer than 90 seconds.
    TimerHandle limit = Clock::instance().singleShot(kDeliveryWait, [weak] {
        if (const std::shared_ptr<DeliveryWait> held = weak.lock())
            held->settle();
    });
    QFuture<void> settled = wait->done.future();
    co_await settled;
    // Timer and listener are released before the outcome is examined, so the throwing paths below
    // leave neither of them running.
    limit.cancel();
    listener.remove();
    // The failure is tested first. With neither a failure nor a record, only the timer can have
    // settled the wait.
    if (wait->failure)
        std::rethrow_exception(wait->failure);
    if (!wait->record)
        throw TimeoutError(kDeliveryWaitOperation);
    const CompanyAnnouncement record = *wait->record;
    co_return record;
}

CloudListenerRegistration AnnouncementService::streamAdminAnnouncements(ListWatcher onList, ErrorHandler onError) const
{
    // Capturing this is fine here because startStream() calls the lambda before it returns; the
    // lambda given to the watch below runs later and so copies the service.
    StreamStart start = startStream([this] { return tryScope(); }, onError, [onList] { onList({}); });
    // The explicit move is needed because a dereferenced optional is not moved from implicitly on
    // return.
    if (start.unstarted)
        return std::move(*start.unstarted);
    return watchAnnouncements(
        [self = *this] { return self.requireScope(); },
        [](const FirestorePathResolver &paths) {
            return CloudQuery(paths.announcementsCollection()).orderBy(kCreatedAtField, true);
        },
        std::move(onList), std::move(onError));
}

CloudListenerRegistration AnnouncementService::streamInboxAnnouncements(const QString &userId, ListWatcher onList,
                                                                        ErrorHandler onError) const
{
    StreamStart start = startStream([this] { return tryScope(); }, onError, [onList] { onList({}); });
    if (start.unstarted)
        return std::move(*start.unstarted);
    return watchAnnouncements(
        [self = *this] { return self.requireScope(); },
        [userId](const FirestorePathResolver &paths) {
            // The server does the filtering, so pending and failed announcements do not reach the
            // client. Firestore needs a composite index for this mix of array filter, status list
            // and order, so a changed field or direction needs a matching index. The user id is
            // captured by value, as the query is built after the caller's reference may have gone.
            return CloudQuery(paths.announcementsCollection())
                .where(kRecipientsField, CloudFilterOperator::ArrayContains, userId)
                .where(kStatusField, CloudFilterOperator::In,
                       CloudArray{AnnouncementSendStatusNames::name(AnnouncementSendStatus::Sent),
                                  AnnouncementSendStatusNames::name(AnnouncementSendStatus::Partial)})
                .orderBy(kSentAtField, true);
        },
        std::move(onList), std::move(onError));
}

CloudListenerRegistration AnnouncementService::streamAnnouncement(const QString &announcementId, AnnouncementWatcher onValue,
                                                                  ErrorHandler onError) const
{
    StreamStart start = startStream([this] { return tryScope(); }, onError, [onValue] { onValue(std::nullopt); });
    if (start.unstarted)
        return std::move(*start.unstarted);
    auto watch = std::make_shared<DocumentWatch>();
    // Three outcomes: a missing document delivers nothing as the value, a readable one delivers
    // its record, and an unreadable one makes no call at all, so the receiver cannot take it for a
    // deletion.
    auto onSnapshot = [onValue](const CloudDocumentSnapshot &snapshot) {
        if (!snapshot.exists) {
            onValue(std::nullopt);
            return;
        }
        try {
            onValue(CompanyAnnouncement::fromFirestore(snapshot.data, snapshot.id));
        } catch (const TypeError &error) {
            // Left out like an unreadable list entry: the page keeps what it shows.
            qDebug().noquote() << QStringLiteral("Announcement %1 left out: %2").arg(snapshot.id, error.message());
        }
    };
    // start.scope is known to be set here, because a start without paths has already returned
    // above.
    DetachedTask::start(runDocumentWatch(watch, [self = *this] { return self.requireScope(); }, announcementPath(*start.scope, announcementId), std::move(onSnapshot), std::move(onError)));
    // The registration shares ownership of the watch. Setting the flag stops a task still waiting
    // at the guard, and removing the listener ends one that is already listening.
    return CloudListenerRegistration([watch] {
        watch->stopped = true;
        watch->listener.remove();
    });
}

CloudListenerRegistration AnnouncementService::streamLatestAnnouncementCreatedAt(TimeWatcher onValue, ErrorHandler onError) const
{
    StreamStart start = startStream([this] { return tryScope(); }, onError, [onValue] { onValue(std::nullopt); });
    if (start.unstarted)
        return std::move(*start.unstarted);
    // Descending order with a limit of one makes the newest announcement the whole result, so a
    // new one replaces the old entry. The report function is empty because decodePauseStart()
    // turns an unreadable document into a record and leaves no failure text to log.
    PauseStartWatch::Setup setup{
        [self = *this] { return self.requireScope(); },
        [](const FirestorePathResolver &paths) {
            return PauseStartWatch::Plan{
                CloudQuery(paths.announcementsCollection()).orderBy(kCreatedAtField, true).limit(1), std::nullopt,
                [](const PauseStartWatch::Records &primary, const PauseStartWatch::Records *) { return primary; }};
        },
        &decodePauseStart,
        [](const CloudDecodedDocument<AnnouncementPauseStart> &) {},
    };
    return PauseStartWatch::start(
        std::move(setup),
        [onValue](const PauseStartWatch::Records &records) {
            // With the limit of one, front() is the newest announcement; the empty case has to be
            // tested first, as a company may have sent none.
            onValue(records.empty() ? std::nullopt : records.front().start);
        },
        std::move(onError));
}

} // namespace quorvalin
