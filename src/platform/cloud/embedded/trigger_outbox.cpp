/*
 * Carries pending trigger events from the document file to their handlers and records how each run
 * ended. A sweep claims due rows on the writer thread, deliver starts one coroutine per event, and
 * that coroutine removes the row after success or postpones it and schedules another sweep. While
 * runs are under way a repeating timer extends their leases; when a process dies the renewals
 * cease and another instance can take its rows. A handler can therefore run more than once for one
 * event, for example when its success could not be recorded.
 */
#include "platform/cloud/embedded/trigger_outbox.h"

#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/embedded/embedded_cloud_engine.h"
#include "platform/cloud/embedded/sqlite_document_store.h"
#include "platform/cloud/embedded/stored_documents.h"
#include "platform/cloud/embedded/trigger_event_table.h"
#include "platform/cloud/security/cloud_secret_cipher.h"
#include "platform/cloud/server/cloud_server_module.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <signal.h>

namespace quorvalin {

namespace {

// Row times and the clock readings here are in microseconds: 5 ms becomes 5000.
qint64 microsOf(std::chrono::milliseconds duration)
{
    return qint64(duration.count()) * 1000;
}

// The result of one claiming pass, filled on the writer thread and read by sweep() once the
// awaited work has ended.
struct TriggerSweep {
    std::vector<PendingTriggerEvent> claimed;
    // The earliest claimed_until among the rows that were not yet due.
    std::optional<qint64> nextDue;
    // Set when the batch was full while a due row still remained.
    bool more = false;
    QStringList unrunnable; // "name" or "name at path": rows no trigger of this module runs
};

std::optional<CloudMap> openedDocument(const QString &path, const std::optional<QByteArray> &stored, const CloudSecretCipher &cipher)
{
    if (!stored)
        return std::nullopt;
    CloudMap document = StoredDocuments::decode(path, stored->constData(), int(stored->size()));
    cipher.open(path, document);
    return document;
}

// A failed row waits for its time, except at a start; a claimed one for its lease's end, unless
// its process is gone.
bool isDueEvent(const TriggerEventTable::Candidate &candidate, qint64 now, bool atStart)
{
    if (candidate.claimedBy.isEmpty())
        return atStart || candidate.claimedUntil <= now;
    // A lease that ends exactly now counts as over. The process check comes second, so it is made
    // only for leases still running.
    return candidate.claimedUntil <= now || TriggerOutbox::isGone(candidate.claimedBy);
}

// A known name is not enough: the module's trigger must also still match the row's path.
bool runsEvent(const CloudServerModule &module, const TriggerEventTable::Candidate &candidate)
{
    return module.triggers().matchingNames(candidate.path).contains(candidate.triggerName);
}

// On the writer thread. A look without the write lock first, since most sweeps find nothing to
// claim; then the claims in one write transaction, so that two processes never claim one row.
void claimDueEvents(SqliteDocumentStore &store, const CloudSecretCipher &cipher, const CloudServerModule &module, const QString &claimant,
                    qint64 now, bool atStart, TriggerSweep &sweep)
{
    QJsonArray names;
    for (const QString &name : module.triggers().names())
        names.append(name);
    const QByteArray namesJson = QJsonDocument(names).toJson(QJsonDocument::Compact);
    TriggerEventTable &table = store.triggerEvents();
    // candidates() lists only rows under the module's own names, so rows under other names need
    // this separate query.
    if (atStart)
        sweep.unrunnable = table.otherTriggerNames(namesJson);
    bool anyClaimable = false;
    for (const TriggerEventTable::Candidate &candidate : table.candidates(namesJson, claimant)) {
        // value_or lets the first waiting row set the time and later ones only lower it: rows due
        // at 900 and then 700 give 700.
        if (!isDueEvent(candidate, now, atStart))
            sweep.nextDue = std::min(sweep.nextDue.value_or(candidate.claimedUntil), candidate.claimedUntil);
        else if (!runsEvent(module, candidate))
            sweep.unrunnable.append(candidate.triggerName + QStringLiteral(" at ") + candidate.path);
        else
            anyClaimable = true;
    }
    if (!anyClaimable)
        return;
    // The first pass ran without the write lock, so its times may be stale and are gathered again
    // below. The unrunnable names are kept from that pass.
    sweep.nextDue.reset();
    const qint64 until = now + microsOf(TriggerOutbox::kLease);
    // Takes the write lock at once. The rows are then listed and tested again, because another
    // process may have claimed some since the first look.
    store.beginImmediate();
    try {
        for (const TriggerEventTable::Candidate &candidate : table.candidates(namesJson, claimant)) {
            if (!isDueEvent(candidate, now, atStart)) {
                sweep.nextDue = std::min(sweep.nextDue.value_or(candidate.claimedUntil), candidate.claimedUntil);
                continue;
            }
            if (!runsEvent(module, candidate))
                continue;
            // Rows behind this one are not examined, so nextDue may miss them; more makes sweep()
            // go round again without waiting for a timer.
            if (int(sweep.claimed.size()) >= TriggerOutbox::kClaimBatch) {
                sweep.more = true;
                break;
            }
            const std::optional<TriggerEventTable::Stored> stored = table.read(candidate.id);
            if (!stored)
                continue;
            // Claimed before decoding, since postpone in the handler below only touches a row that
            // this claimant holds.
            table.claim(candidate.id, claimant, until);
            PendingTriggerEvent event{candidate.id, candidate.triggerName, candidate.path, {}, {}, CloudTimestamp(stored->commitTime),
                                      stored->realm, stored->sequence, stored->failedRuns};
            try {
                event.before = openedDocument(candidate.path, stored->before, cipher);
                event.after = openedDocument(candidate.path, stored->after, cipher);
            } catch (const CloudException &) {
                // A stored form that no longer opens (the decoder logged it): the row waits as after
                // a failed run, for a later version that reads it.
                table.postpone(candidate.id, claimant, now + microsOf(TriggerOutbox::retryDelay(stored->failedRuns)));
                continue;
            }
            sweep.claimed.push_back(std::move(event));
        }
        store.commit();
    } catch (...) {
        // Undoes the claims of the whole batch. sweep.claimed may already hold events by now,
        // which is why sweep() discards the result of a failed pass.
        store.rollback();
        throw;
    }
}

// Kept out of the coroutines: GCC 12 mishandles lambdas built inside them.
CommitWriter::Work claimWork(const CloudServerModule *module, QString claimant, qint64 now, bool atStart, std::shared_ptr<TriggerSweep> sweep)
{
    // The lambda holds its own reference to the result, so the result lives at least as long as
    // the queued work.
    return [module, claimant, now, atStart, sweep](SqliteDocumentStore &store, const CloudSecretCipher &cipher) {
        claimDueEvents(store, cipher, *module, claimant, now, atStart, *sweep);
    };
}

CommitWriter::Work finishWork(qint64 id)
{
    return [id](SqliteDocumentStore &store, const CloudSecretCipher &) { store.triggerEvents().remove(id); };
}

CommitWriter::Work postponeWork(qint64 id, QString claimant, qint64 retryAt)
{
    return [id, claimant, retryAt](SqliteDocumentStore &store, const CloudSecretCipher &) { store.triggerEvents().postpone(id, claimant, retryAt); };
}

CommitWriter::Work renewWork(QString claimant, qint64 until)
{
    return [claimant, until](SqliteDocumentStore &store, const CloudSecretCipher &) { store.triggerEvents().renew(claimant, until); };
}

} // namespace

// The claimant reads "host pid random", for example "box 4321 00000000000000ff", and isGone splits
// it again at the spaces. The random part tells apart outboxes of one process and processes that
// got the same id.
TriggerOutbox::TriggerOutbox(std::weak_ptr<EmbeddedCloudEngine> engine)
    : m_engine(std::move(engine)),
      m_claimant(QStringLiteral("%1 %2 %3")
                     .arg(QSysInfo::machineHostName())
                     .arg(QCoreApplication::applicationPid())
                     .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')))
{
}

TriggerOutbox::~TriggerOutbox() = default;

// True only when the claimant's process on this host is known to have ended. Another host, a text
// without exactly three fields or an unusable process id gives false, and the row then waits for
// its lease.
bool TriggerOutbox::isGone(const QString &claimant)
{
    const QStringList fields = claimant.split(QLatin1Char(' '));
    if (fields.size() != 3 || fields[0] != QSysInfo::machineHostName())
        return false;
    bool isNumber = false;
    const qint64 pid = fields[1].toLongLong(&isNumber);
    // Zero and negative ids would address process groups in kill. Signal 0 sends nothing and only
    // tests for existence; failing with an error other than ESRCH does not prove the process gone.
    if (!isNumber || pid <= 0 || pid == QCoreApplication::applicationPid())
        return false;
    // A reused process id only makes the row wait for its lease.
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// Doubles the first delay once per earlier failure: 0 failures give kFirstRetry, 3 give eight
// times that, up to kLongestRetry. The loop ends on reaching the limit, so a large count cannot
// overflow the delay.
std::chrono::milliseconds TriggerOutbox::retryDelay(int failedRuns)
{
    std::chrono::milliseconds delay = kFirstRetry;
    for (int i = 0; i < failedRuns && delay < kLongestRetry; ++i)
        delay *= 2;
    return std::min(delay, kLongestRetry);
}

void TriggerOutbox::deliver(std::vector<PendingTriggerEvent> events)
{
    std::shared_ptr<EmbeddedCloudEngine> engine = m_engine.lock();
    // Events dropped here keep their rows, which become due again when their lease ends.
    if (!engine || events.empty() || m_stopped)
        return;
    // The whole batch is counted before the first run starts, so a run that ends early cannot
    // bring the count to zero and stop the renewals for the others.
    runningChanged(int(events.size()));
    for (PendingTriggerEvent &event : events)
        run(engine, std::move(event));
}

void TriggerOutbox::start()
{
    // Without triggers nothing can run; their events wait, untouched, for a module that has them.
    std::shared_ptr<EmbeddedCloudEngine> engine = m_engine.lock();
    if (engine && !engine->module().triggers().isEmpty())
        sweep(true);
}

// Handlers already running go on and still record their outcome, but their claims are no longer
// renewed. The flag keeps scheduleSweep and runningChanged from starting the timers again.
void TriggerOutbox::stop()
{
    m_stopped = true;
    m_sweepTimer.cancel();
    m_renewTimer.cancel();
}

QCoro::Task<void> TriggerOutbox::run(std::shared_ptr<EmbeddedCloudEngine> engine, PendingTriggerEvent pending)
{
    // The engine, and with it this outbox, stays while the handler runs.
    std::optional<CloudTriggerRegistry::Match> match = engine->module().triggers().named(pending.triggerName, pending.path);
    Attempt<void> ran;
    if (match) {
        CloudTriggerEvent event{pending.path,     match->parameters, pending.before,         pending.after,
                                pending.commitTime, pending.realm,   pending.sequence,       engine->administrator()};
        // A handler's exception ends up in ran.failure instead of leaving this coroutine, so the
        // steps below still record the run.
        auto running = attempt(match->handler(std::move(event)));
        ran = co_await running;
    } else {
        // A trigger that no longer matches is handled like a failed run, so the row is kept and
        // postponed.
        ran.failure = std::make_exception_ptr(CloudException::notFound(QStringLiteral("no trigger ") + pending.triggerName));
    }
    CommitWriter::Work recording;
    qint64 retryAt = 0;
    if (ran.succeeded()) {
        recording = finishWork(pending.id);
    } else {
        qDebug().noquote() << "Cloud trigger" << pending.triggerName << "on" << pending.path << "failed:" << failureText(ran.failure);
        // Counted from the end of the run, with the failures before this one: a first failure
        // waits kFirstRetry.
        retryAt = Clock::instance().nowMicrosecondsSinceEpoch() + microsOf(retryDelay(pending.failedRuns));
        recording = postponeWork(pending.id, m_claimant, retryAt);
    }
    // Queued on the writer before the retry's sweep can be: the sweep finds the row given up.
    auto writing = attempt(engine->writer().run(std::move(recording)));
    if (retryAt != 0)
        scheduleSweep(retryAt);
    const Attempt<void> written = co_await writing;
    if (written.failure) {
        // The row stays claimed: it runs again once the lease ends.
        qDebug().noquote() << "Cloud trigger event" << pending.id << "not recorded:" << failureText(written.failure);
    }
    // Lowered only after the write has ended, so the claim is still renewed while the outcome
    // waits for the writer.
    runningChanged(-1);
}

QCoro::Task<void> TriggerOutbox::sweep(bool atStart)
{
    if (m_stopped)
        co_return;
    // One sweep runs at a time. A call that arrives during another only leaves a request, which
    // the running loop picks up.
    if (m_sweeping) {
        m_sweepAgain = true;
        co_return;
    }
    std::shared_ptr<EmbeddedCloudEngine> engine = m_engine.lock();
    if (!engine)
        co_return;
    m_sweeping = true;
    bool again = true;
    while (again) {
        // Cleared before the claiming is awaited, so a request made during the wait survives until
        // the loop condition reads it.
        m_sweepAgain = false;
        const qint64 now = Clock::instance().nowMicrosecondsSinceEpoch();
        auto found = std::make_shared<TriggerSweep>();
        auto claiming = attempt(engine->writer().run(claimWork(&engine->module(), m_claimant, now, atStart, found)));
        const Attempt<void> claimed = co_await claiming;
        if (claimed.failure) {
            // A busy or failing file: the next sweep tries again.
            qDebug().noquote() << "Cloud trigger outbox not read:" << failureText(claimed.failure);
            // The failed pass was rolled back, so events it had gathered must not be delivered; an
            // empty result takes its place.
            found = std::make_shared<TriggerSweep>();
        }
        for (const QString &name : found->unrunnable) {
            // Each name is logged once per outbox, however many sweeps meet it.
            if (!m_reported.contains(name)) {
                m_reported.insert(name);
                qDebug().noquote() << "Cloud trigger events of" << name << "wait for a module with that trigger";
            }
        }
        const bool hasTriggers = !engine->module().triggers().isEmpty();
        if (hasTriggers) {
            // The interval is the upper bound, and a row due sooner brings the sweep forward.
            // After a failed pass nextDue is empty and the interval alone applies.
            qint64 next = now + microsOf(kSweepInterval);
            if (found->nextDue)
                next = std::min(next, *found->nextDue);
            scheduleSweep(next);
        }
        deliver(std::move(found->claimed));
        // A lease that ran out while the sweep was under way is taken at once.
        const bool dueMeanwhile = found->nextDue && *found->nextDue <= Clock::instance().nowMicrosecondsSinceEpoch();
        again = !m_stopped && (found->more || m_sweepAgain || dueMeanwhile);
        // Only the first round ignores retry times; otherwise rows postponed by runs of this very
        // sweep would be claimed again without their wait.
        atStart = false;
    }
    m_sweeping = false;
}

QCoro::Task<void> TriggerOutbox::renewClaims()
{
    std::shared_ptr<EmbeddedCloudEngine> engine = m_engine.lock();
    if (!engine)
        co_return;
    const qint64 until = Clock::instance().nowMicrosecondsSinceEpoch() + microsOf(kLease);
    // A count, not a flag, since the repeating timer can begin a renewal while an earlier one
    // still waits for the writer.
    ++m_renewing;
    auto renewing = attempt(engine->writer().run(renewWork(m_claimant, until)));
    const Attempt<void> renewed = co_await renewing;
    --m_renewing;
    if (renewed.failure) {
        // The next renewal tries again; until then the lease of a minute still holds.
        qDebug().noquote() << "Cloud trigger claims not renewed:" << failureText(renewed.failure);
    }
}

// Keeps a single timer for the earliest request: with one pending for 500, a request for 800 is
// ignored and one for 300 replaces it.
void TriggerOutbox::scheduleSweep(qint64 atMicros)
{
    if (m_stopped)
        return;
    if (m_sweepTimer.isActive() && m_nextSweepAt <= atMicros)
        return;
    m_nextSweepAt = atMicros;
    // Rounds up to whole milliseconds: 1500 µs left gives 2499 / 1000 = 2 ms. Rounding down would
    // wake the sweep before the row is due. A time already past gives 0.
    const qint64 waitMs = std::max<qint64>(0, (atMicros - Clock::instance().nowMicrosecondsSinceEpoch() + 999) / 1000);
    m_sweepTimer = Clock::instance().singleShot(std::chrono::milliseconds(waitMs), [this] { sweep(false); });
}

// The renewal timer runs while at least one event is being handled. The count is kept up even
// after stop(), when the timer is left alone.
void TriggerOutbox::runningChanged(int by)
{
    m_running += by;
    if (m_stopped)
        return;
    if (m_running > 0 && !m_renewTimer.isActive())
        m_renewTimer = Clock::instance().repeating(kRenewInterval, [this] { renewClaims(); });
    else if (m_running == 0)
        m_renewTimer.cancel();
}

} // namespace quorvalin
