/*
 * Writes a user's read marks and streams their ids, both through detached tasks, so neither call
 * blocks. A mark is a batch of one document whose failure ends in a debug line. A stream looks up
 * the company's paths first: without them it queues a single answer, otherwise a coroutine passes
 * the connectivity guard, resolves the paths again and listens. The shared ReadIdsWatch joins that
 * coroutine to the caller's registration, and its stopped flag silences later callbacks.
 */
#include "features/announcements/services/announcement_read_service.h"

#include "core/firebase/firebase_connectivity_guard.h"
#include "core/firebase/firestore_scope.h"
#include "core/services/company_context.h"
#include "core/utils/detached_task.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_map.h"
#include "platform/cloud/cloud_query.h"
#include "platform/cloud/cloud_write_batch.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"
#include "platform/errors/state_error.h"

#include <QCoreApplication>
#include <QDebug>

#include <memory>
#include <optional>

namespace quorvalin {

namespace {

// The arguments are taken by value because the coroutine can outlive the call that started it.
QCoro::Task<void> writeReadMark(FirestorePathResolver scope, QString announcementId, QString userId)
{
    CloudWriteBatch batch;
    // The path depends on the user and the announcement alone, so marking again writes the same
    // document with a newer server time.
    batch.set(scope.announcementReadDocument(userId, announcementId),
              CloudMap{{QStringLiteral("announcementId"), announcementId}, {QStringLiteral("readAt"), CloudValue::serverTimestamp()}});
    auto writing = attempt(scope.database()->commit(batch));
    const Attempt<void> written = co_await writing;
    // A lost mark shows the announcement as unread again; nobody is told.
    if (written.failure)
        qDebug().noquote() << QStringLiteral("Announcement read mark not written: ") + failureText(written.failure);
}

// Owned by the running coroutine and by the caller's registration. The listener callbacks hold it
// weakly; a strong pointer there would form a cycle through listener.
struct ReadIdsWatch {
    CloudListenerRegistration listener;
    bool stopped = false;
};

QCoro::Task<void> runReadIdsWatch(std::shared_ptr<ReadIdsWatch> watch, AnnouncementReadService::ScopeResolver resolve, QString userId, AnnouncementReadService::IdsWatcher onIds,
                                  AnnouncementReadService::ErrorHandler onError)
{
    auto passing = attempt(FirebaseConnectivityGuard::requireAccess());
    const Attempt<void> passed = co_await passing;
    // The registration may have been removed during the wait; listening now would leave a listener
    // that nobody removes.
    if (watch->stopped)
        co_return;
    std::optional<FirestorePathResolver> scope;
    std::exception_ptr failure = passed.failure;
    if (!failure) {
        try {
            // Resolved after the wait, so the company is the one current now. A resolver that
            // returns nothing turns into the StateError below.
            scope = resolve ? resolve() : FirestoreScope::active();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (!failure && !scope)
        failure = std::make_exception_ptr(StateError(CompanyContext::kNotResolvedMessage));
    if (failure) {
        // Set before the handler runs, so the watch already counts as ended if the handler removes
        // its registration.
        watch->stopped = true;
        if (onError)
            onError(failure);
        co_return;
    }
    const std::weak_ptr<ReadIdsWatch> weak = watch;
    watch->listener = scope->database()->listen(
        CloudQuery(scope->announcementReadsCollection(userId)),
        [weak, onIds](const CloudQuerySnapshot &snapshot) {
            const std::shared_ptr<ReadIdsWatch> held = weak.lock();
            if (!held || held->stopped)
                return;
            // The set is rebuilt from the whole snapshot, so onIds receives a full replacement and
            // not a change to the last set.
            QSet<QString> ids;
            ids.reserve(snapshot.size());
            for (const CloudDocumentSnapshot &document : snapshot.documents)
                ids.insert(document.id);
            onIds(ids);
        },
        [weak, onError](const CloudException &error) {
            const std::shared_ptr<ReadIdsWatch> held = weak.lock();
            if (!held || held->stopped)
                return;
            held->stopped = true;
            if (onError)
                onError(std::make_exception_ptr(error));
        });
}

} // namespace

std::optional<FirestorePathResolver> AnnouncementReadService::tryScope() const
{
    return m_scope ? m_scope() : FirestoreScope::tryActive();
}

void AnnouncementReadService::markRead(const QString &announcementId, const QString &userId) const
{
    std::optional<FirestorePathResolver> scope;
    try {
        scope = tryScope();
    } catch (const std::exception &error) {
        // Without the cloud there is nothing to mark; the caller does not wait for a result.
        qDebug().noquote() << QStringLiteral("Announcement read mark skipped: ") + QString::fromUtf8(error.what());
        return;
    }
    if (!scope)
        return;
    DetachedTask::start(writeReadMark(*scope, announcementId, userId));
}

CloudListenerRegistration AnnouncementReadService::streamReadAnnouncementIds(const QString &userId, IdsWatcher onIds,
                                                                             ErrorHandler onError) const
{
    // Shared by the queued call and the registration, so a removal before the next event-loop turn
    // suppresses the delivery.
    auto cancelled = std::make_shared<bool>(false);
    std::optional<FirestorePathResolver> scope;
    std::exception_ptr failure;
    try {
        scope = tryScope();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure || !scope) {
        // Queued rather than called directly, so the caller holds its registration before a
        // callback arrives.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [cancelled, failure, onIds, onError] {
                if (*cancelled)
                    return;
                if (!failure)
                    onIds({});
                else if (onError)
                    onError(failure);
            },
            Qt::QueuedConnection);
        return CloudListenerRegistration([cancelled] { *cancelled = true; });
    }
    auto watch = std::make_shared<ReadIdsWatch>();
    DetachedTask::start(runReadIdsWatch(watch, m_scope, userId, std::move(onIds), std::move(onError)));
    // Works in both phases: before listening, the flag makes the coroutine leave after the guard;
    // afterwards the listener is removed as well.
    return CloudListenerRegistration([watch] {
        watch->stopped = true;
        watch->listener.remove();
    });
}

} // namespace quorvalin
