/*
 * Gathers marked periods per company and product, waits for a quiet spell, then recomputes and
 * stores their roll-ups in one run. mark joins the pending batch, sets the timer and suspends
 * until that batch is written. quietEnded starts a run or, if one is active, notes that another is
 * due; recompute does the work and reports the outcome to the batch's waiters. A scope has at most
 * one run at a time. The scope state is used without locks, so marks and timer callbacks must
 * share a thread.
 */
#include "features/reporting/server/reporting_rollup_scheduler.h"

#include "core/firebase/firestore_path_resolver.h"
#include "core/utils/detached_task.h"
#include "features/reporting/server/reporting_rollup_document.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_query.h"
#include "platform/cloud/cloud_transaction.h"
#include "platform/errors/attempt.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <utility>

namespace quorvalin {

// One suspended mark call. The failure must be stored before the promise finishes, because mark
// reads it as soon as it resumes.
struct ReportingRollupScheduler::Waiter {
    QPromise<void> promise;
    std::exception_ptr failure;
};

namespace {

using Outputs = std::vector<ReportingRollupComputation::Output>;

// What the worker hands back: the documents or the failure, which crosses the thread as it is.
struct ComputedRollups {
    Outputs outputs;
    std::exception_ptr failure;
};

// Documents and targets are moved into the task, so the worker owns its input and shares nothing
// with the calling coroutine. An exception is carried in the result and rethrown by recomputeNow.
QFuture<ComputedRollups> computeOnWorker(ReportingRollupComputation::Documents documents,
                                         std::vector<ReportingRollupComputation::Target> targets)
{
    return QtConcurrent::run([documents = std::move(documents), targets = std::move(targets)]() {
        ComputedRollups computed;
        try {
            computed.outputs = ReportingRollupComputation::compute(documents, targets);
        } catch (...) {
            computed.failure = std::current_exception();
        }
        return computed;
    });
}

QCoro::Task<std::vector<CloudDocumentSnapshot>> allOf(std::shared_ptr<CloudDatabase> database, QString collection)
{
    auto querying = database->query(CloudQuery(collection));
    CloudQuerySnapshot snapshot = co_await querying;
    co_return std::move(snapshot.documents);
}

// A transaction reads everything before it writes: the stored roll-ups first, then the writes.
QCoro::Task<void> writeKeepingLater(CloudTransaction &transaction, QString collection, Outputs outputs)
{
    // Points into outputs, which is a by-value parameter and so stays alive in the coroutine frame
    // across the reads.
    std::vector<const ReportingRollupComputation::Output *> newer;
    for (const ReportingRollupComputation::Output &output : outputs) {
        auto reading = transaction.get(collection + QLatin1Char('/') + output.documentId);
        const CloudDocumentSnapshot stored = co_await reading;
        const std::optional<CloudTimestamp> storedAt =
            stored.exists ? ReportingRollupDocument::storedUpdatedAt(stored.data) : std::nullopt;
        // Keeps an older computation from overwriting a newer one: with 200 stored, an output
        // stamped 150 is skipped. Equal stamps are written, so a repeated run for the same commit
        // can store its figures again. A missing or unreadable stamp also allows the write.
        if (!storedAt || storedAt->microsecondsSinceEpoch() <= output.updatedAt.microsecondsSinceEpoch())
            newer.push_back(&output);
    }
    for (const ReportingRollupComputation::Output *output : newer)
        transaction.set(collection + QLatin1Char('/') + output->documentId, output->data);
}

} // namespace

QCoro::Task<void> ReportingRollupScheduler::recomputeNow(std::shared_ptr<CloudDatabase> database, QString companyId, QString productId,
                                                         std::vector<ReportingRollupComputation::Target> targets)
{
    const FirestorePathResolver scope(database, companyId, productId);
    ReportingRollupComputation::Documents documents;
    // The three collections are queried one after another, outside the later transactions, so they
    // need not show the same moment.
    auto offers = allOf(database, scope.offersCollection());
    documents.offers = co_await offers;
    auto orders = allOf(database, scope.ordersCollection());
    documents.orders = co_await orders;
    auto records = allOf(database, scope.financialRecordsCollection());
    documents.financialRecords = co_await records;

    QFuture<ComputedRollups> computing = computeOnWorker(std::move(documents), std::move(targets));
    const ComputedRollups computed = co_await computing;
    if (computed.failure)
        std::rethrow_exception(computed.failure);

    const QString collection = scope.reportRollupsCollection();
    // Splits the outputs into runs of at most kWritesPerTransaction; 5 outputs under a limit of 2
    // would go as 2, 2 and 1. Each part commits on its own, so a failure in a later part leaves
    // the earlier ones stored.
    for (std::size_t from = 0; from < computed.outputs.size(); from += kWritesPerTransaction) {
        const auto first = computed.outputs.begin() + std::ptrdiff_t(from);
        const auto last = computed.outputs.begin() + std::ptrdiff_t(std::min(from + kWritesPerTransaction, computed.outputs.size()));
        Outputs part(first, last);
        // The lambda owns its part and passes a copy on each call, so calling the body again
        // starts from the full list.
        auto writing = database->runTransaction([collection, part](CloudTransaction &transaction) {
            return writeKeepingLater(transaction, collection, part);
        });
        co_await writing;
    }
}

QCoro::Task<void> ReportingRollupScheduler::mark(std::shared_ptr<CloudDatabase> database, QString companyId, QString productId,
                                                 std::vector<ReportingPeriod> periods, CloudTimestamp commitTime)
{
    if (periods.empty())
        co_return;
    const QString scopeId = companyId + QLatin1Char('/') + productId;
    std::shared_ptr<Scope> &slot = m_scopes[scopeId];
    if (!slot) {
        slot = std::make_shared<Scope>();
        slot->companyId = companyId;
        slot->productId = productId;
    }
    // A shared copy is taken because slot refers into the map, while the scope is still needed for
    // the timer set below.
    const std::shared_ptr<Scope> scope = slot;
    Batch &pending = scope->pending;
    for (ReportingPeriod &period : periods) {
        // Must be built before the period is moved into the target. It is also the key that merges
        // repeated marks of one period.
        const QString documentId = ReportingRollupDocument::documentId(period);
        auto found = pending.targets.find(documentId);
        if (found == pending.targets.end()) {
            pending.targets.emplace(documentId, ReportingRollupComputation::Target{std::move(period), commitTime});
        } else if (commitTime.microsecondsSinceEpoch() > found->second.updatedAt.microsecondsSinceEpoch()) {
            found->second.updatedAt = commitTime;
        }
    }
    // The batch runs with the handle of the last mark that joined it.
    pending.database = std::move(database);
    auto waiter = std::make_shared<Waiter>();
    waiter->promise.start();
    QFuture<void> written = waiter->promise.future();
    pending.waiters.push_back(waiter);

    // The timer holds weak references, so it keeps neither the scheduler nor the scope alive. This
    // needs a scheduler owned by a shared_ptr, as does shared_from_this in startRecompute.
    const std::weak_ptr<ReportingRollupScheduler> weakSelf = weak_from_this();
    const std::weak_ptr<Scope> weakScope = scope;
    scope->quiet = Clock::instance().singleShot(kQuiet, [weakSelf, weakScope] {
        const std::shared_ptr<ReportingRollupScheduler> self = weakSelf.lock();
        const std::shared_ptr<Scope> quietScope = weakScope.lock();
        if (self && quietScope)
            self->quietEnded(quietScope);
    });

    // From here on the coroutine uses its own waiter and no member of the scheduler.
    co_await written;
    if (waiter->failure)
        std::rethrow_exception(waiter->failure);
}

void ReportingRollupScheduler::quietEnded(const std::shared_ptr<Scope> &scope)
{
    // Marks made during a run stay in the pending batch. The flag makes the run start them when it
    // ends, as their quiet time is already over.
    if (scope->running) {
        scope->due = true;
        return;
    }
    startRecompute(scope);
}

void ReportingRollupScheduler::startRecompute(const std::shared_ptr<Scope> &scope)
{
    if (scope->pending.targets.empty())
        return;
    // Set before the task starts, so a timer that fires during the run sees it as active.
    scope->running = true;
    // Leaves an empty batch behind, so later marks collect new targets and waiters and are not
    // released by this run.
    Batch batch = std::exchange(scope->pending, Batch{});
    // Every failure is handed to the batch's waiters, whose trigger events then run again.
    DetachedTask::start(recompute(shared_from_this(), scope, std::move(batch)));
}

QCoro::Task<void> ReportingRollupScheduler::recompute(std::shared_ptr<ReportingRollupScheduler> self, std::shared_ptr<Scope> scope,
                                                      Batch batch)
{
    std::vector<ReportingRollupComputation::Target> targets;
    targets.reserve(batch.targets.size());
    for (auto &[documentId, target] : batch.targets)
        targets.push_back(target);
    // attempt turns an exception into a value, so the waiters are released and the running flag is
    // cleared after a failure too.
    auto writing = attempt(recomputeNow(batch.database, scope->companyId, scope->productId, std::move(targets)));
    const Attempt<void> written = co_await writing;
    // The handle's rights end with the events it came with.
    batch.database.reset();
    // The batch succeeds or fails as a whole: one failure reaches every waiter, including those
    // whose periods were already stored.
    for (const std::shared_ptr<Waiter> &waiter : batch.waiters) {
        waiter->failure = written.failure;
        waiter->promise.finish();
    }
    scope->running = false;
    // Without a due flag, marks still pending have a quiet time that has not ended, and their
    // timer starts the next run. The flag is cleared first so that it cannot trigger a second
    // restart.
    if (scope->due) {
        scope->due = false;
        self->startRecompute(scope);
    }
}

} // namespace quorvalin
