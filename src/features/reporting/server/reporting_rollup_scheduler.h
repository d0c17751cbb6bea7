#pragma once

#include "features/reporting/models/reporting_period.h"
#include "features/reporting/server/reporting_rollup_computation.h"
#include "platform/clock/clock.h"
#include "platform/cloud/cloud_timestamp.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <exception>
#include <map>
#include <memory>
#include <vector>

namespace quorvalin {

class CloudDatabase;

// Gathers the roll-ups that trigger events mark, per product root, and recomputes them together
// once no event has marked one for kQuiet on the clock: a burst of writes costs one recompute
// per roll-up. A recompute reads each collection of the root with one query, computes on a worker
// thread and writes every roll-up whole in transactions that keep a stored roll-up stamped later
// (a newer recompute, maybe of another process, already covers this one's events). Events that
// arrive during a recompute go to the next one.
class ReportingRollupScheduler : public std::enable_shared_from_this<ReportingRollupScheduler> {
public:
    static constexpr std::chrono::milliseconds kQuiet{2000};
    // Roll-ups written by one transaction.
    static constexpr std::size_t kWritesPerTransaction = 200;

    // Completes once a recompute that began after this call has written these periods, stamped
    // at least with the commit time; fails as that recompute did, so that the trigger event runs
    // again. The database is the event's and is used only while some event of it waits here.
    QCoro::Task<void> mark(std::shared_ptr<CloudDatabase> database, QString companyId, QString productId,
                           std::vector<ReportingPeriod> periods, CloudTimestamp commitTime);

    // Reads, computes and writes the targets of one root at once (the recompute itself).
    static QCoro::Task<void> recomputeNow(std::shared_ptr<CloudDatabase> database, QString companyId, QString productId,
                                          std::vector<ReportingRollupComputation::Target> targets);

private:
    struct Waiter;
    struct Batch {
        std::map<QString, ReportingRollupComputation::Target> targets; // by document id
        std::vector<std::shared_ptr<Waiter>> waiters;
        std::shared_ptr<CloudDatabase> database;
    };
    struct Scope {
        QString companyId;
        QString productId;
        Batch pending;
        TimerHandle quiet;
        bool running = false;
        // The quiet ended while a recompute ran: the next one starts when it ends.
        bool due = false;
    };

    void quietEnded(const std::shared_ptr<Scope> &scope);
    void startRecompute(const std::shared_ptr<Scope> &scope);
    static QCoro::Task<void> recompute(std::shared_ptr<ReportingRollupScheduler> self, std::shared_ptr<Scope> scope, Batch batch);

    std::map<QString, std::shared_ptr<Scope>> m_scopes;
};

} // namespace quorvalin
