#include "platform/clock/system_clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace std::chrono_literals;

namespace {

// Counts the deferred deletions of timers that the application delivers.
class DeferredTimerDeletions : public QObject {
public:
    DeferredTimerDeletions() { QCoreApplication::instance()->installEventFilter(this); }
    ~DeferredTimerDeletions() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::DeferredDelete && qobject_cast<QTimer *>(watched))
            ++count;
        return false;
    }
};

void runFor(std::chrono::milliseconds time)
{
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

TEST(SystemClockTest, ATimerCancelledOutsideItsTimeoutGoesAtOnceAndOneCancelledInsideItGoesAfterIt)
{
    // Items torn down after the event loop ended cancel their timers: a deferred deletion then
    // never comes, and the timer would outlive the process's clean-up.
    SystemClock clock;
    DeferredTimerDeletions deferred;

    TimerHandle idle = clock.repeating(10s, [] {});
    idle.cancel();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(deferred.count, 0);

    int runs = 0;
    TimerHandle self;
    self = clock.repeating(1ms, [&] {
        ++runs;
        self.cancel();
    });
    runFor(50ms);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(deferred.count, 1);
}

TEST(SystemClockTest, ATimerCancelledFromANestedLoopInsideItsOwnTimeoutOutlivesThatTimeout)
{
    // The outer timer's timeout is still on the stack when the inner one cancels it: deleting it
    // then would leave its emission running on a deleted object.
    SystemClock clock;
    TimerHandle inner;
    bool innerRan = false;
    TimerHandle outer = clock.repeating(5ms, [&] {
        inner = clock.singleShot(1ms, [&] {
            innerRan = true;
            outer.cancel();
        });
        runFor(30ms);
    });
    runFor(100ms);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(innerRan);
    EXPECT_FALSE(outer.isActive());
}
