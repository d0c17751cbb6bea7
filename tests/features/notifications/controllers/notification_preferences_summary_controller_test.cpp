/*
 * Checks that the summary ends up belonging to the user watched last, whatever order slow watches
 * and cancellations finish in. A call to startWatching asks the fake for a stream, which comes
 * after a set delay; the stream adds a live subscription, and its first record arrives on a later
 * turn of the event loop. runFor drives both the clock and the loop; without it nothing delayed
 * would finish. Afterwards a test compares the summary and the watched id with the subscriptions
 * that are still live.
 */
#include "features/notifications/controllers/notification_preferences_summary_controller.h"

#include "platform/clock/clock.h"
#include "support/debug_log_capture.h"
#include "support/timed_task.h"
#include "support/virtual_time_test.h"

#include <QCoreApplication>
#include <QHash>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

// Live preference documents whose watches and cancellations take the time a case gives them.
struct SummaryDocumentsFake {
    struct Live {
        QString userId;
        NotificationPreferencesService::RecordHandler onRecord;
        NotificationPreferencesService::ErrorHandler onError;
        // Cancelled entries stay in the list, so its size counts all subscriptions ever made;
        // liveOf gives those in force.
        bool cancelled = false;
    };
    QHash<QString, std::chrono::milliseconds> watchDelay;
    QHash<QString, std::chrono::milliseconds> cancelDelay;
    QHash<QString, NotificationPreferences> stored;
    std::vector<std::shared_ptr<Live>> subscriptions;
    QObject context;

    std::vector<std::shared_ptr<Live>> liveOf(const QString &userId) const
    {
        std::vector<std::shared_ptr<Live>> found;
        for (const auto &live : subscriptions) {
            if (!live->cancelled && live->userId == userId)
                found.push_back(live);
        }
        return found;
    }
    // Stores first and then tells live listeners; with no listener the record still becomes the
    // first answer of a later subscription.
    void deliver(const QString &userId, const NotificationPreferences &record)
    {
        stored.insert(userId, record);
        for (const auto &live : liveOf(userId))
            live->onRecord(record);
    }
};

QCoro::Task<void> cancelFakeSubscription(std::shared_ptr<SummaryDocumentsFake::Live> live, std::chrono::milliseconds delay)
{
    if (delay.count() > 0) {
        auto waiting = Clock::instance().sleep(delay);
        co_await waiting;
    }
    // Set only after the delay: during a slow cancel the subscription still counts as live and
    // still receives records.
    live->cancelled = true;
}

// The delay covers only the wait for the stream. No subscription exists until the caller hands its
// handlers to the stream, so a caller that drops a late answer leaves nothing to cancel.
QCoro::Task<std::optional<NotificationPreferencesService::Stream>> watchFake(std::shared_ptr<SummaryDocumentsFake> fake, QString userId)
{
    const std::chrono::milliseconds delay = fake->watchDelay.value(userId, 0ms);
    if (delay.count() > 0) {
        auto waiting = Clock::instance().sleep(delay);
        co_await waiting;
    }
    if (userId == QLatin1String("unresolved"))
        co_return std::nullopt;
    co_return NotificationPreferencesService::Stream(
        [fake, userId](NotificationPreferencesService::RecordHandler onRecord, NotificationPreferencesService::ErrorHandler onError) {
            auto live = std::make_shared<SummaryDocumentsFake::Live>();
            live->userId = userId;
            live->onRecord = std::move(onRecord);
            live->onError = std::move(onError);
            fake->subscriptions.push_back(live);
            // A listener answers with the document at once, on a later turn of the event loop.
            QTimer::singleShot(0, &fake->context, [fake, live] {
                // Both the check and the stored value are taken when the timer fires, so a cancel
                // that ends before then keeps the record away.
                if (!live->cancelled)
                    live->onRecord(fake->stored.value(live->userId));
            });
            const std::chrono::milliseconds cancelDelay = fake->cancelDelay.value(userId, 0ms);
            return NotificationPreferencesService::Subscription{[live, cancelDelay] { return cancelFakeSubscription(live, cancelDelay); }};
        });
}

const NotificationPreferences kPreferencesA(false, true, true, true);
const NotificationPreferences kPreferencesB(true, false, true, true);
const NotificationPreferences kPreferencesZ(true, true, false, true);

struct SummaryRaceCase {
    std::string name;
    // Watched and delivered before A and B; empty: nothing watched.
    QString earlier;
    std::chrono::milliseconds cancelEarlier;
    std::chrono::milliseconds watchA;
    std::chrono::milliseconds cancelA;
    std::chrono::milliseconds watchB;
    // Virtual time between the two calls.
    std::chrono::milliseconds gap;
};

// GoogleTest finds this by its name and prints the case as its name instead of raw bytes.
void PrintTo(const SummaryRaceCase &c, std::ostream *out)
{
    *out << c.name;
}

class NotificationPreferencesSummaryControllerTest : public VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        fake->stored.insert("A", kPreferencesA);
        fake->stored.insert("B", kPreferencesB);
        fake->stored.insert("Z", kPreferencesZ);
        NotificationPreferencesSummaryController::Dependencies dependencies;
        dependencies.watch = [fake = fake](QString userId) { return watchFake(fake, std::move(userId)); };
        controller = std::make_unique<NotificationPreferencesSummaryController>(std::move(dependencies));
    }

    // Goes in 50ms steps so that waits end in their order and what they start gets its own time.
    // The loop includes the end point, so it moves one step further than asked: runFor(100ms)
    // passes at 0, 50 and 100 and advances 150ms. Several turns per step let an event posted by
    // another event run too.
    void runFor(std::chrono::milliseconds span)
    {
        for (auto passed = 0ms; passed <= span; passed += 50ms) {
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            clock->advance(50ms);
        }
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    std::shared_ptr<SummaryDocumentsFake> fake = std::make_shared<SummaryDocumentsFake>();
    std::unique_ptr<NotificationPreferencesSummaryController> controller;
};

class NotificationPreferencesSummaryRaceTest : public NotificationPreferencesSummaryControllerTest,
                                               public ::testing::WithParamInterface<SummaryRaceCase> {};

} // namespace

TEST_P(NotificationPreferencesSummaryRaceTest, WatchingAThenBEndsWithTheSummaryOfB)
{
    const SummaryRaceCase &c = GetParam();
    fake->watchDelay.insert("A", c.watchA);
    fake->watchDelay.insert("B", c.watchB);
    fake->cancelDelay.insert("A", c.cancelA);
    if (!c.earlier.isEmpty()) {
        fake->cancelDelay.insert(c.earlier, c.cancelEarlier);
        TimedTask<void> earlier(controller->startWatching(c.earlier));
        runFor(100ms);
        // The earlier user is Z in all rows that set one, hence the fixed expectation.
        ASSERT_EQ(controller->summary(), std::optional<NotificationPreferences>(kPreferencesZ));
    }

    TimedTask<void> watchingA(controller->startWatching("A"));
    // A gap of zero must skip runFor, which would still move the clock by 50ms and let A answer
    // before B is asked for.
    if (c.gap.count() > 0)
        runFor(c.gap);
    TimedTask<void> watchingB(controller->startWatching("B"));
    // Exceeds the sum of the delays in each row, so whatever is still going to happen has happened
    // by the checks.
    runFor(3000ms);

    ASSERT_TRUE(watchingA.finished());
    ASSERT_TRUE(watchingB.finished());
    EXPECT_EQ(controller->summary(), std::optional<NotificationPreferences>(kPreferencesB));
    EXPECT_EQ(controller->watchedUserId(), std::optional<QString>("B"));
    EXPECT_TRUE(fake->liveOf("A").empty()) << "A's watch is gone or never started";
    EXPECT_TRUE(fake->liveOf("Z").empty());
    EXPECT_EQ(fake->liveOf("B").size(), 1u);

    // A has no live subscription by now, so only B's new record may change the summary.
    fake->deliver("A", NotificationPreferences(false, false, false, false));
    fake->deliver("B", NotificationPreferences(true, true, true, false));
    runFor(100ms);
    EXPECT_EQ(controller->summary(), std::optional<NotificationPreferences>(NotificationPreferences(true, true, true, false)));
}

// After the name come the earlier user, the earlier cancel, A's watch, A's cancel, B's watch and
// the gap. In BAnswersFirst both are asked for together, B's stream comes after 100ms and A's
// after 400ms, so A's answer must be dropped. In ASubscribedThenSlowCancel A is live when B is
// asked for and takes 900ms to cancel.
INSTANTIATE_TEST_SUITE_P(
    Orders, NotificationPreferencesSummaryRaceTest,
    ::testing::Values(SummaryRaceCase{"AtOnce", {}, 0ms, 0ms, 0ms, 0ms, 0ms},
                      SummaryRaceCase{"BAnswersFirst", {}, 0ms, 400ms, 0ms, 100ms, 0ms},
                      SummaryRaceCase{"AAnswersFirst", {}, 0ms, 100ms, 0ms, 400ms, 0ms},
                      SummaryRaceCase{"EarlierCancelEndsLast", "Z", 800ms, 0ms, 0ms, 0ms, 0ms},
                      SummaryRaceCase{"EarlierCancelEndsBetween", "Z", 300ms, 0ms, 0ms, 600ms, 100ms},
                      SummaryRaceCase{"ASubscribedThenSlowCancel", {}, 0ms, 0ms, 900ms, 0ms, 200ms},
                      SummaryRaceCase{"ASubscribedBSlowWatch", "Z", 100ms, 0ms, 50ms, 700ms, 400ms}),
    [](const ::testing::TestParamInfo<SummaryRaceCase> &info) { return info.param.name; });

TEST_F(NotificationPreferencesSummaryControllerTest, ResetAndAnEmptyIdStopTheWatchAndClearTheSummary)
{
    TimedTask<void> watching(controller->startWatching("A"));
    runFor(100ms);
    ASSERT_EQ(controller->summary(), std::optional<NotificationPreferences>(kPreferencesA));

    TimedTask<void> same(controller->startWatching("A"));
    runFor(100ms);
    EXPECT_EQ(fake->subscriptions.size(), 1u) << "the same user keeps the one watch";

    TimedTask<void> clearing(controller->startWatching(QString()));
    runFor(100ms);
    EXPECT_FALSE(controller->summary());
    EXPECT_FALSE(controller->watchedUserId());
    EXPECT_TRUE(fake->liveOf("A").empty());

    // A reset while a watch is being asked for: the answer comes too late to count.
    fake->watchDelay.insert("B", 500ms);
    TimedTask<void> late(controller->startWatching("B"));
    // This advances 150ms, so B's 500ms wait is still on when the reset comes; it ends within the
    // next run.
    runFor(100ms);
    TimedTask<void> resetting(controller->reset());
    runFor(1000ms);
    EXPECT_FALSE(controller->summary());
    EXPECT_FALSE(controller->watchedUserId());
    EXPECT_TRUE(fake->liveOf("B").empty());
}

TEST_F(NotificationPreferencesSummaryControllerTest, AnUnresolvedTenantWatchesNothingAndAnErrorKeepsTheLastSummary)
{
    TimedTask<void> unresolved(controller->startWatching("unresolved"));
    runFor(100ms);
    // The controller was given an id but got no stream, so it must not keep that id as watched.
    EXPECT_FALSE(controller->watchedUserId());
    EXPECT_FALSE(controller->summary());

    TimedTask<void> watching(controller->startWatching("A"));
    runFor(100ms);
    ASSERT_EQ(fake->liveOf("A").size(), 1u);
    DebugLogCapture log;
    fake->liveOf("A").front()->onError(std::make_exception_ptr(std::runtime_error("listener ended")));
    EXPECT_EQ(controller->summary(), std::optional<NotificationPreferences>(kPreferencesA));
    ASSERT_FALSE(log.lines().isEmpty());
    EXPECT_TRUE(log.lines().front().startsWith("Notification preferences watch failed: listener ended")) << log.lines().front().toStdString();

    // An older watch's error says nothing once a newer call has begun.
    const std::shared_ptr<SummaryDocumentsFake::Live> older = fake->liveOf("A").front();
    // The pointer to A's entry was taken first, since liveOf no longer returns it once this call
    // has cancelled the watch.
    TimedTask<void> next(controller->startWatching("B"));
    runFor(100ms);
    log.clear();
    older->onError(std::make_exception_ptr(std::runtime_error("late")));
    EXPECT_TRUE(log.lines().isEmpty());
}
