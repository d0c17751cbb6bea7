/*
 * Runs an asynchronous store in a detached loop with at most one run active and one waiting.
 * request picks a run and awaits its promise; drive finishes that promise and then promotes the
 * waiting run. The members have no lock, so calls belong on one thread.
 */
#include "features/settings/utils/serial_store_queue.h"

#include "core/utils/detached_task.h"
#include "platform/errors/attempt.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPointer>
#include <QPromise>

namespace quorvalin {

struct SerialStoreQueue::Run {
    Run() { promise.start(); }
    QPromise<void> promise;
    std::exception_ptr failure;
};

SerialStoreQueue::SerialStoreQueue(Store store, QObject *parent) : QObject(parent), m_store(std::move(store)) {}

SerialStoreQueue::~SerialStoreQueue()
{
    // Callers still waiting end with their stores; nothing new starts for them.
    if (m_waiting)
        m_waiting->promise.finish();
}

QCoro::Task<void> SerialStoreQueue::request()
{
    std::shared_ptr<Run> run;
    if (!m_running) {
        // m_running is set before the loop starts, so that a request made during the store joins
        // the waiting run.
        run = std::make_shared<Run>();
        m_running = run;
        DetachedTask::start(drive(run));
    } else {
        if (!m_waiting)
            m_waiting = std::make_shared<Run>();
        run = m_waiting;
    }
    QFuture<void> done = run->promise.future();
    co_await done;
    if (run->failure)
        std::rethrow_exception(run->failure);
}

QCoro::Task<void> SerialStoreQueue::drive(std::shared_ptr<Run> run)
{
    const QPointer<SerialStoreQueue> self(this);
    // Each store gets its own copy: the owner may replace or drop the function meanwhile.
    const Store store = m_store;
    while (run) {
        auto storing = attempt(store());
        const Attempt<void> stored = co_await storing;
        // Set before finishing, since resumed callers read it.
        run->failure = stored.failure;
        run->promise.finish();
        if (!self)
            co_return;
        // The move empties m_waiting, so later requests form a new run; a null run ends the loop.
        m_running = std::move(m_waiting);
        run = m_running;
    }
}

} // namespace quorvalin
