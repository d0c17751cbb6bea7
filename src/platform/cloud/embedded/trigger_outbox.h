#pragma once

#include "platform/clock/clock.h"
#include "platform/cloud/embedded/pending_trigger_event.h"

#include <QSet>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <vector>

namespace quorvalin {

class EmbeddedCloudEngine;

// Runs the rows of the trigger outbox (TriggerEventTable) in this process, on the UI thread.
// A commit's rows come claimed by this instance and run at once (deliver); rows left by a failed
// run, by a process that stopped, or by a module that had the trigger before, are found by a
// sweep: at start (start), again when a failed row's wait or a live lease ends, and every minute
// while the module has triggers. A handler that finishes deletes its row; one that throws gives
// its claim up and the row waits 1 s, doubling with each failed run up to 5 minutes. Claims are
// leases of one minute, renewed every 20 s while a handler of this instance runs. Writes to the
// table go through the engine's writer thread. It stops with its backend (stop), even while
// handles keep the engine: timers end then, and nothing runs here any more.
class TriggerOutbox {
public:
    static constexpr std::chrono::milliseconds kLease{60000};
    static constexpr std::chrono::milliseconds kRenewInterval{20000};
    static constexpr std::chrono::milliseconds kFirstRetry{1000};
    static constexpr std::chrono::milliseconds kLongestRetry{300000};
    static constexpr std::chrono::milliseconds kSweepInterval{60000};
    // Rows one sweep claims; a sweep that found more goes on at once.
    static constexpr int kClaimBatch = 64;

    explicit TriggerOutbox(std::weak_ptr<EmbeddedCloudEngine> engine);
    ~TriggerOutbox();
    TriggerOutbox(const TriggerOutbox &) = delete;
    TriggerOutbox &operator=(const TriggerOutbox &) = delete;

    // This instance in claims: "host pid random", unique per outbox.
    const QString &claimant() const { return m_claimant; }
    // Who a commit made now leaves its rows to: this instance, or nobody once it has stopped.
    QString runnerOfNewEvents() const { return m_stopped ? QString() : m_claimant; }
    // Whether a claimant is an instance of a process of this host that has ended.
    static bool isGone(const QString &claimant);
    // The wait before the next run after that many failed runs.
    static std::chrono::milliseconds retryDelay(int failedRuns);

    // Runs the rows a commit of this instance added, claimed by it.
    void deliver(std::vector<PendingTriggerEvent> events);
    // Looks for pending rows once the database is open: failed rows run at once, as do rows of
    // ended processes; unknown trigger names are logged once.
    void start();
    // Runs no more handlers and looks no more (the backend that ran it is gone); handlers under way
    // finish and record their rows.
    void stop();
    // Whether handlers, sweeps or claim renewals of this instance are under way.
    bool isBusy() const { return m_running > 0 || m_sweeping || m_renewing > 0; }

private:
    QCoro::Task<void> run(std::shared_ptr<EmbeddedCloudEngine> engine, PendingTriggerEvent event);
    QCoro::Task<void> sweep(bool atStart);
    QCoro::Task<void> renewClaims();
    void scheduleSweep(qint64 atMicros);
    void runningChanged(int by);

    std::weak_ptr<EmbeddedCloudEngine> m_engine;
    QString m_claimant;
    int m_running = 0;
    int m_renewing = 0;
    bool m_stopped = false;
    bool m_sweeping = false;
    bool m_sweepAgain = false;
    qint64 m_nextSweepAt = 0;
    TimerHandle m_sweepTimer;
    TimerHandle m_renewTimer;
    QSet<QString> m_reported;
};

} // namespace quorvalin
