/*
 * Drives a LiveListWatch through a source whose callbacks read and write the fixture's fields.
 * Lists reach shown either as deliveries from the primary fake or by a reload that copies stored,
 * while the companion fake writes tag. Tests change the user, the company, the failures or the
 * read gate, call start, load, refresh or reset, then settle the event loop before they look at
 * the results. Elapsed time comes from the virtual clock, so the minimum length of a refresh is
 * checked to the millisecond.
 */
#include "common/lists/live_list_watch.h"

#include "core/firebase/firebase_connectivity_guard.h"
#include "platform/cloud/cloud_exception.h"
#include "support/coroutines.h"
#include "support/live_list_fakes.h"
#include "support/timed_task.h"
#include "support/virtual_time_test.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace quorvalin {
namespace {

AppUser watchUser(const QString &id)
{
    return AppUser(id, QStringLiteral("Kullanıcı ") + id, id + QStringLiteral("@firma.test"));
}

// A list of names with one companion (a tag) and a store to reload from, driven by the test.
class LiveListWatchTest : public test::VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        makeWatch(false);
    }
    // Queued work runs first, while the watch it may refer to still exists. The watch then goes
    // before the base tears down what it set up.
    void TearDown() override
    {
        settle();
        watch.reset();
        VirtualTimeTest::TearDown();
    }

    // Replaces the current watch, but leaves the fixture's counters and lists as they are. The
    // callbacks capture this and read the fields when they are called, so a test can change the
    // user, company or failures after the watch was made.
    void makeWatch(bool blockedWatchKeepsLoading)
    {
        LiveListWatch::Source source;
        source.name = QStringLiteral("Test list");
        source.currentUser = [this] { return user; };
        source.companyId = [this] { return company; };
        source.loadPreferences = [this]() -> QCoro::Task<void> {
            ++preferenceReads;
            co_return;
        };
        source.watch = [this](const std::optional<AppUser> &, const LiveListWatch::Feed &feed) -> std::optional<CloudListenerRegistration> {
            // Thrown before the counter goes up, so watchesStarted counts only the watches that
            // reached the fake.
            if (watchStartFailure)
                std::rethrow_exception(watchStartFailure);
            ++watchesStarted;
            // With deliverOnStart the fake gets stored as its first list; with nullopt the first
            // list comes when the test calls primary.deliver, which leaves time to look at the
            // state in between.
            return primary.start(feed.deliveries<QStringList>([this](const QStringList &names) { shown = names; }), feed.failures(),
                                 deliverOnStart ? std::optional(stored) : std::nullopt);
        };
        // The user and guard are taken by value because the coroutine may suspend at the gate and
        // use the guard afterwards. Captures live in the closure and not in the coroutine frame,
        // so the closure has to outlive a waiting read.
        source.reload = [this](std::optional<AppUser>, LiveListWatch::Guard guard) -> QCoro::Task<void> {
            ++reloads;
            auto passing = readGate.pass();
            co_await passing;
            // Looked at after the gate, so the value that counts is the one set when the read goes
            // on.
            if (readFailure)
                std::rethrow_exception(readFailure);
            // The scope may have ended while the read waited. Without this check a reload begun
            // before a sign-out would fill the list again after it was cleared.
            if (guard.current())
                shown = stored;
        };
        source.clear = [this] {
            shown.clear();
            tag.clear();
        };
        source.isEmpty = [this] { return shown.isEmpty(); };
        source.reset = [this] { ++resets; };
        source.blockedWatchKeepsLoading = blockedWatchKeepsLoading;
        watch = std::make_unique<LiveListWatch>(std::move(source));
        // The companion gets no first value, so tag changes only through companion.deliver or a
        // clear. Its callback asks the guard at each delivery, which is what keeps out values that
        // arrive during a refresh.
        watch->addCompanion([this](const std::optional<AppUser> &, const LiveListWatch::Guard &guard) {
            ++companionsStarted;
            return companion.start(
                [this, guard](const QString &delivered) {
                    if (guard.accepts())
                        tag = delivered;
                },
                [](std::exception_ptr) {}, std::nullopt);
        });
    }

    // Handling one event can post another, so a single pass may stop halfway through a chain of
    // coroutine resumptions. The fixed number of passes keeps an endless chain from hanging the
    // test.
    static void settle()
    {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }

    test::FakeWatches<QStringList> primary;
    test::FakeWatches<QString> companion;
    // While closed, it holds source.reload between its start and its result; reloads has already
    // been counted by then.
    test::ReadGate readGate;
    // Stands for the store: both the first delivery of a watch and a reload take their list from
    // here.
    QStringList stored{QStringLiteral("a"), QStringLiteral("b")};
    bool deliverOnStart = true;
    // While set, source.watch throws it instead of starting; a test clears it to let the next
    // start succeed.
    std::exception_ptr watchStartFailure;
    std::exception_ptr readFailure;
    std::optional<AppUser> user = watchUser(QStringLiteral("u1"));
    std::optional<QString> company = QStringLiteral("c1");
    QStringList shown;
    QString tag;
    int watchesStarted = 0;
    int companionsStarted = 0;
    int preferenceReads = 0;
    int reloads = 0;
    int resets = 0;
    // Declared last and so destroyed first, before the fakes and fields its callbacks use.
    std::unique_ptr<LiveListWatch> watch;
};

// Two starts in the same scope share one watch, one companion and one read of the preferences.
// Both callers stay suspended until the first list arrives, not merely until the watch is up.
TEST_F(LiveListWatchTest, OneWatchPerScopeAndEveryCallerWaitsForItsFirstList)
{
    deliverOnStart = false;
    test::TimedTask<void> first(watch->start());
    test::TimedTask<void> second(watch->start());
    settle();
    EXPECT_TRUE(watch->isLoading());
    EXPECT_FALSE(first.finished());
    EXPECT_FALSE(second.finished());
    EXPECT_EQ(watchesStarted, 1);
    EXPECT_EQ(companionsStarted, 1);
    EXPECT_EQ(preferenceReads, 1);

    primary.deliver(stored);
    companion.deliver(QStringLiteral("tagged"));
    settle();
    EXPECT_TRUE(first.finished());
    EXPECT_TRUE(second.finished());
    EXPECT_FALSE(watch->isLoading());
    EXPECT_EQ(shown, stored);
    EXPECT_EQ(tag, QStringLiteral("tagged"));
    // The scope is the company and the user together; a change of either gives another key.
    EXPECT_EQ(watch->scopeKeyOf(user), QStringLiteral("c1:u1"));
}

TEST_F(LiveListWatchTest, AnotherCompanyOrUserRestartsEveryWatchAndDropsTheOldOnesDeliveries)
{
    test::run(watch->start());
    settle();
    ASSERT_EQ(shown, stored);

    for (const auto &[name, change] : std::vector<std::pair<const char *, std::function<void()>>>{
             {"company", [this] { company = QStringLiteral("c2"); }},
             {"user", [this] { user = watchUser(QStringLiteral("u2")); }},
         }) {
        SCOPED_TRACE(name);
        // The fixture lives through both rounds and its counters keep growing, so the check
        // compares with the count before the change. The second round changes the user while the
        // company is still c2.
        const int started = watchesStarted;
        change();
        deliverOnStart = false;
        test::TimedTask<void> starting(watch->start());
        settle();
        EXPECT_EQ(watchesStarted, started + 1);
        // One active listener after a restart shows that the old one was stopped and not just
        // joined by the new one.
        EXPECT_EQ(primary.active(), 1);
        EXPECT_EQ(companion.active(), 1);
        // The old list stays on screen while the new watch starts.
        EXPECT_FALSE(watch->isLoading());
        EXPECT_FALSE(shown.isEmpty());
        primary.deliver({QStringLiteral("new")});
        settle();
        EXPECT_TRUE(starting.finished());
        EXPECT_EQ(shown, QStringList{QStringLiteral("new")});
    }
}

// A failure after the start ends the wait without an exception for the caller. Whether loading
// goes on depends on two things: the cause must be lost connectivity and the source must ask to
// keep its placeholder. A refusal ends loading even when the source asks for that.
TEST_F(LiveListWatchTest, AWatchThatFailedIsStartedAgainAndItsLoadingStateFollowsTheCause)
{
    struct Case {
        const char *name;
        bool keepsLoading;
        std::exception_ptr failure;
        bool loadingAfter;
    };
    const std::vector<Case> cases{
        {"unreachable, placeholder kept", true, std::make_exception_ptr(FirebaseConnectivityBlockedException()), true},
        {"unreachable, loading ends", false, std::make_exception_ptr(FirebaseConnectivityBlockedException()), false},
        {"refused", true, std::make_exception_ptr(CloudException::permissionDenied()), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own watch, but the counter belongs to the fixture, so it is zeroed
        // to make the later 2 mean the failed watch plus its restart.
        watchesStarted = 0;
        makeWatch(c.keepsLoading);
        deliverOnStart = false;
        test::TimedTask<void> starting(watch->start());
        settle();
        primary.fail(c.failure);
        settle();
        EXPECT_TRUE(starting.finished());
        EXPECT_FALSE(starting.outcome->failure);
        EXPECT_EQ(watch->isLoading(), c.loadingAfter);

        deliverOnStart = true;
        // The scope has not changed, so a second watch starts only because the first one failed.
        test::run(watch->start());
        settle();
        EXPECT_EQ(watchesStarted, 2);
        EXPECT_EQ(shown, stored);
        EXPECT_FALSE(watch->isLoading());
    }
}

// Here the start itself throws. Lost connectivity is swallowed and loading stays on for a later
// start, even though this fixture's source has blockedWatchKeepsLoading off; a refusal is rethrown
// to the caller and ends loading.
TEST_F(LiveListWatchTest, AWatchThatCannotStartWaitsForConnectivityOrReachesTheCaller)
{
    watchStartFailure = std::make_exception_ptr(FirebaseConnectivityBlockedException());
    test::run(watch->start());
    EXPECT_TRUE(watch->isLoading());
    watchStartFailure = nullptr;
    test::run(watch->start());
    settle();
    EXPECT_EQ(watchesStarted, 1);
    EXPECT_FALSE(watch->isLoading());

    // A new user makes a new scope; in the old one a watch is already running, so start would have
    // no reason to reach source.watch.
    user = watchUser(QStringLiteral("u9"));
    watchStartFailure = std::make_exception_ptr(CloudException::permissionDenied());
    EXPECT_THROW(test::run(watch->start()), CloudException);
    EXPECT_FALSE(watch->isLoading());
}

TEST_F(LiveListWatchTest, SignOutStopsEveryWatchReleasesTheWaitAndOutlivesAReloadUnderWay)
{
    deliverOnStart = false;
    test::TimedTask<void> starting(watch->start());
    settle();
    companion.deliver(QStringLiteral("tagged"));
    // Closed only now, so the load below is caught between its start and its result when the reset
    // comes.
    readGate.close();
    test::TimedTask<void> loading(watch->load());
    settle();

    watch->reset();
    settle();
    EXPECT_TRUE(starting.finished());
    EXPECT_EQ(primary.active(), 0);
    EXPECT_EQ(companion.active(), 0);
    EXPECT_TRUE(tag.isEmpty());
    EXPECT_EQ(resets, 1);
    // The held read now finishes with a guard that is no longer current: its caller is released,
    // but the list stays empty.
    readGate.open();
    settle();
    EXPECT_TRUE(loading.finished());
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(watch->isLoading());

    // No user (or no company): starting is a reset.
    user.reset();
    // Without a user there is no scope to watch, so resets goes from 1 to 2 while watchesStarted
    // stays at 1.
    test::run(watch->start());
    EXPECT_EQ(watchesStarted, 1);
    EXPECT_EQ(resets, 2);
}

// Both refresh calls share one reload and finish together. The list is emptied at once, live
// deliveries are ignored until the refresh is over, and the reloaded names show before the 400 ms
// are up. After that the same watch is heard again.
TEST_F(LiveListWatchTest, APullRefreshIsOneFlightOfAtLeast400MsThatOwnsTheList)
{
    test::run(watch->start());
    settle();
    stored = {QStringLiteral("fresh")};
    const qint64 began = clock->nowMicrosecondsSinceEpoch();
    readGate.close();
    test::TimedTask<void> first(watch->refresh());
    test::TimedTask<void> second(watch->refresh());
    EXPECT_TRUE(watch->isLoading());
    EXPECT_TRUE(shown.isEmpty());
    primary.deliver({QStringLiteral("late")});
    companion.deliver(QStringLiteral("late"));
    EXPECT_TRUE(shown.isEmpty());
    readGate.open();
    settle();
    EXPECT_EQ(shown, QStringList{QStringLiteral("fresh")});
    EXPECT_TRUE(tag.isEmpty());
    // The read is already done at 0 ms, so only the minimum time still holds the callers: not
    // finished at 399, finished at 400.
    clock->advance(399ms);
    settle();
    EXPECT_FALSE(first.finished());
    clock->advance(1ms);
    settle();
    ASSERT_TRUE(first.finished());
    ASSERT_TRUE(second.finished());
    EXPECT_EQ(first.finishedAfterMs(began), 400);
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(watch->isLoading());
    primary.deliver({QStringLiteral("heard again")});
    EXPECT_EQ(shown, QStringList{QStringLiteral("heard again")});

    // A failed refresh reaches every caller, unless the cloud was unreachable: then the emptied
    // list keeps its placeholder and nothing is said.
    for (const auto &[failure, loadingAfter] : std::vector<std::pair<std::exception_ptr, bool>>{
             {std::make_exception_ptr(CloudException::permissionDenied()), false},
             {std::make_exception_ptr(FirebaseConnectivityBlockedException()), true},
         }) {
        readFailure = failure;
        test::TimedTask<void> failing(watch->refresh());
        test::TimedTask<void> joining(watch->refresh());
        // A failing refresh is given the full minimum time as well before its outcome is read.
        clock->advance(400ms);
        settle();
        ASSERT_TRUE(failing.finished());
        // Failure and loading are opposites here: a refusal reaches both callers and ends loading,
        // lost connectivity reaches neither and leaves loading on.
        EXPECT_EQ(bool(failing.outcome->failure), !loadingAfter);
        EXPECT_EQ(bool(joining.outcome->failure), !loadingAfter);
        EXPECT_EQ(watch->isLoading(), loadingAfter);
    }
}

} // namespace
} // namespace quorvalin
