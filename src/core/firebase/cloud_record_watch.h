#pragma once

#include "core/firebase/cloud_readable_records.h"
#include "core/firebase/cloud_record_document_cache.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/firebase/firestore_path_resolver.h"
#include "core/utils/detached_task.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_listener_registration.h"
#include "platform/cloud/cloud_query.h"
#include "platform/errors/attempt.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QtConcurrent>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace quorvalin {

// The live list of one record collection: passes the connectivity guard, resolves the tenant's
// paths, then listens to one query, or to two joined (a primary and a shared lane) that deliver
// nothing before both have answered once. Each lane keeps its records decoded between snapshots
// and handles its snapshots strictly one after another: one that arrives meanwhile waits, and
// only the newest waiting one is handled (it holds every commit before it). A snapshot with
// many documents to decode is decoded on a worker.
//
// Every failure (the guard's, the paths', a listener's) ends the whole watch and reaches
// onError once; after stop, or after the end, nothing more is delivered.
template <typename Record>
class CloudRecordWatch {
public:
    using Records = std::vector<Record>;
    using Cache = CloudRecordDocumentCache<Record>;
    using RecordsWatcher = std::function<void(const Records &)>;
    using ErrorHandler = std::function<void(std::exception_ptr)>;
    using ScopeResolver = std::function<FirestorePathResolver()>;
    // The list to deliver from the lanes' latest records; shared is null without a shared lane.
    using Compose = std::function<Records(const Records &primary, const Records *shared)>;

    // What the watch listens to, chosen once the guard has passed and the paths are known.
    struct Plan {
        CloudQuery primary;
        std::optional<CloudQuery> shared;
        Compose compose;
    };
    using Planner = std::function<Plan(const FirestorePathResolver &)>;

    struct Setup {
        ScopeResolver scope;
        // Empty: nothing to watch (no user). The watch delivers one empty list after the guard
        // and ends.
        Planner plan;
        typename Cache::Decode decode;
        typename Cache::Report reportUnreadable;
        typename Cache::Reuse reuse = Cache::Reuse::KeepDecoded;
    };

    // The plan of a member who sees part of a collection: the records created under the owner id
    // ("createdByUserId") joined with the records shared with the user ("visibleToUserIds"); the
    // shared ones alone without an owner id.
    static Plan createdOrSharedPlan(const CloudQuery &collection, const std::optional<QString> &ownerId, const QString &userId,
                                    Compose compose)
    {
        const CloudQuery sharedQuery = collection.where(QStringLiteral("visibleToUserIds"), CloudFilterOperator::ArrayContains, userId);
        if (!ownerId || ownerId->isEmpty())
            return Plan{sharedQuery, std::nullopt, std::move(compose)};
        return Plan{collection.where(QStringLiteral("createdByUserId"), CloudFilterOperator::Equal, *ownerId), sharedQuery, std::move(compose)};
    }

    // Starts the watch; the registration stops it.
    static CloudListenerRegistration start(Setup setup, RecordsWatcher onRecords, ErrorHandler onError)
    {
        auto watch = std::make_shared<CloudRecordWatch>(std::move(setup), std::move(onRecords), std::move(onError));
        // Every failure is handed to onError inside the task.
        DetachedTask::start(run(watch));
        return CloudListenerRegistration([watch] { watch->stop(); });
    }

    CloudRecordWatch(Setup setup, RecordsWatcher onRecords, ErrorHandler onError)
        : m_scope(std::move(setup.scope)), m_plan(std::move(setup.plan)), m_onRecords(std::move(onRecords)), m_onError(std::move(onError)),
          m_primary(setup), m_shared(setup)
    {
    }

private:
    // One live query: the records it keeps decoded, its latest list, and the snapshot waiting
    // while the one before is being decoded.
    struct Lane {
        explicit Lane(const Setup &setup) : cache(setup.decode, setup.reportUnreadable, setup.reuse) {}

        CloudListenerRegistration listener;
        Cache cache;
        std::optional<Records> latest;
        std::optional<CloudQuerySnapshot> pending;
        bool handling = false;
    };

    void stop()
    {
        m_stopped = true;
        m_primary.pending.reset();
        m_shared.pending.reset();
        m_primary.listener.remove();
        m_shared.listener.remove();
    }

    Lane &lane(bool isShared) { return isShared ? m_shared : m_primary; }

    void end(std::exception_ptr failure)
    {
        // The failing listener has ended by itself; its partner goes with it.
        stop();
        // A copy: the handler may end the watch.
        const ErrorHandler onError = m_onError;
        if (onError)
            onError(failure);
    }

    void deliver()
    {
        if (m_stopped || !m_primary.latest || (m_joined && !m_shared.latest))
            return;
        const Records records = m_compose(*m_primary.latest, m_joined ? &*m_shared.latest : nullptr);
        // A copy: the watcher may end the watch.
        const RecordsWatcher onRecords = m_onRecords;
        onRecords(records);
    }

    static QFuture<typename Cache::Applied> applyOnWorker(Cache *cache, CloudQuerySnapshot snapshot)
    {
        return QtConcurrent::run([cache, snapshot = std::move(snapshot)] { return cache->applyQuietly(snapshot); });
    }

    // The lane's cache is touched by nothing else while a worker applies a snapshot to it, and
    // the watch, which owns it, is held by this task.
    static QCoro::Task<void> drain(std::shared_ptr<CloudRecordWatch> watch, bool isShared)
    {
        Lane &lane = watch->lane(isShared);
        lane.handling = true;
        while (lane.pending && !watch->m_stopped) {
            CloudQuerySnapshot snapshot = std::move(*lane.pending);
            lane.pending.reset();
            typename Cache::Applied applied;
            if (std::size_t(lane.cache.changedCount(snapshot)) <= CloudReadableRecords::kInlineDecodeLimit) {
                applied = lane.cache.applyQuietly(snapshot);
            } else {
                QFuture<typename Cache::Applied> applying = applyOnWorker(&lane.cache, std::move(snapshot));
                applied = co_await applying;
            }
            lane.cache.report(applied);
            if (watch->m_stopped)
                break;
            lane.latest = std::move(applied.records);
            watch->deliver();
        }
        lane.handling = false;
    }

    static CloudListenerRegistration listen(const std::shared_ptr<CloudRecordWatch> &watch, const FirestorePathResolver &scope,
                                            const CloudQuery &query, bool isShared)
    {
        const std::weak_ptr<CloudRecordWatch> weak = watch;
        return scope.database()->listen(
            query,
            [weak, isShared](const CloudQuerySnapshot &snapshot) {
                const std::shared_ptr<CloudRecordWatch> held = weak.lock();
                if (!held || held->m_stopped)
                    return;
                Lane &lane = held->lane(isShared);
                lane.pending = snapshot;
                if (!lane.handling)
                    DetachedTask::start(drain(held, isShared));
            },
            [weak](const CloudException &error) {
                const std::shared_ptr<CloudRecordWatch> held = weak.lock();
                if (!held || held->m_stopped)
                    return;
                held->end(std::make_exception_ptr(error));
            });
    }

    static QCoro::Task<void> run(std::shared_ptr<CloudRecordWatch> watch)
    {
        auto passing = attempt(FirebaseConnectivityGuard::requireAccess());
        const Attempt<void> passed = co_await passing;
        if (watch->m_stopped)
            co_return;
        if (passed.failure) {
            watch->end(passed.failure);
            co_return;
        }
        if (!watch->m_plan) {
            watch->m_stopped = true;
            const RecordsWatcher onRecords = watch->m_onRecords;
            onRecords({});
            co_return;
        }
        std::optional<FirestorePathResolver> scope;
        try {
            scope = watch->m_scope();
        } catch (...) {
            watch->end(std::current_exception());
            co_return;
        }
        const Plan plan = watch->m_plan(*scope);
        watch->m_compose = plan.compose;
        watch->m_joined = plan.shared.has_value();
        watch->m_primary.listener = listen(watch, *scope, plan.primary, false);
        if (plan.shared)
            watch->m_shared.listener = listen(watch, *scope, *plan.shared, true);
    }

    ScopeResolver m_scope;
    Planner m_plan;
    RecordsWatcher m_onRecords;
    ErrorHandler m_onError;
    Compose m_compose;
    Lane m_primary;
    Lane m_shared;
    bool m_joined = false;
    bool m_stopped = false;
};

} // namespace quorvalin
