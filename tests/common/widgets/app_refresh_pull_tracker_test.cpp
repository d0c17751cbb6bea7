/*
 * Checks the two sides of pull-to-refresh. AppPullToRefreshGesture turns overshoot, release and
 * the end of a refresh into statuses and a refresh request. AppRefreshPullTracker takes scroll
 * updates and statuses, and keeps the pull distance, the mark for the threshold tick and the
 * refreshing flag, from which static functions work out the indicator. The two are tested apart,
 * so the tracker is handed its statuses here. For the tracker a refresh runs from applyStatus()
 * through refreshStarted() to refreshFinished(), and list notifications in between change nothing.
 */
#include "common/widgets/app_refresh_pull_tracker.h"

#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

namespace quorvalin {
namespace {

using PullStatus = AppPullToRefreshGesture::Status;

// Progress and visibility are separate results: a short pull already has some progress while the
// indicator is still hidden.
struct RefreshProgressCase {
    bool refreshing;
    PullStatus status;
    double pullDistance;
    double progress;
    bool shown;
};

TEST(AppRefreshPullTracker, ProgressAndVisibilityFollowThePullAndTheStatus)
{
    // Progress is the distance over 80, held to 0..1, and the indicator shows from 12 px. So 11.9
    // gives 0.14875 but stays hidden. A running refresh counts as 1 whatever the other two inputs
    // say, while the status Refresh without the flag shows nothing.
    const std::vector<RefreshProgressCase> cases{
        {false, PullStatus::None, 0, 0, false},
        {false, PullStatus::Drag, 11.9, 11.9 / 80, false},
        {false, PullStatus::Drag, 12, 12.0 / 80, true},
        {false, PullStatus::Drag, 40, 0.5, true},
        {false, PullStatus::Drag, 80, 1, true},
        {false, PullStatus::Drag, 200, 1, true},
        {false, PullStatus::Drag, -5, 0, false},
        // Armed and snapping count as a full pull whatever the distance says.
        {false, PullStatus::Armed, 0, 1, true},
        {false, PullStatus::Snap, 0, 1, true},
        {false, PullStatus::Refresh, 0, 0, false},
        {false, PullStatus::Done, 30, 30.0 / 80, true},
        {true, PullStatus::Done, 0, 1, true},
        {true, PullStatus::None, 0, 1, true},
    };
    for (const RefreshProgressCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "refreshing " << c.refreshing << " status " << int(c.status) << " pull "
                                        << c.pullDistance);
        EXPECT_DOUBLE_EQ(AppRefreshPullTracker::pullProgress(c.refreshing, c.status, c.pullDistance), c.progress);
        EXPECT_EQ(AppRefreshPullTracker::isIndicatorShown(c.refreshing, c.status, c.pullDistance), c.shown);
    }
}

// spinValue is in turns and rotation in degrees, so a spin of 0.25 is drawn as 90.
struct RefreshDrawCase {
    bool refreshing;
    double progress;
    double spinValue;
    double top;
    double opacity;
    double scale;
    double rotation;
};

// Outside a refresh, progress p gives the top 24 + 40p, the opacity p, the scale 0.55 + 0.45p and
// 0.85p of a turn. For 0.15 that is 30, 0.15, 0.6175 and 0.1275 of a turn. The spin of 0.9 in the
// first row has no effect, as it counts only while refreshing.
TEST(AppRefreshPullTracker, IndicatorDrawsFromTheProgressOrTheSpin)
{
    // Edge offset 24, displacement 40 throughout.
    const std::vector<RefreshDrawCase> cases{
        // A pull of 40 px: half opacity, scale 0.775, 0.425 of a turn, 20 below the edge.
        {false, 0.5, 0.9, 44, 0.5, 0.775, 0.425 * 360},
        {false, 0, 0, 24, 0, 0.55, 0},
        {false, 1, 0, 64, 1, 1, 0.85 * 360},
        {false, 0.15, 0, 30, 0.15, 0.6175, 0.1275 * 360},
        // While refreshing: fully shown, turned by the spin alone.
        {true, 1, 0, 64, 1, 1, 0},
        {true, 1, 0.25, 64, 1, 1, 90},
        {true, 1, 0.999, 64, 1, 1, 0.999 * 360},
    };
    for (const RefreshDrawCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "refreshing " << c.refreshing << " progress " << c.progress);
        EXPECT_DOUBLE_EQ(AppRefreshPullTracker::indicatorTop(24, 40, c.progress), c.top);
        EXPECT_DOUBLE_EQ(AppRefreshPullTracker::indicatorOpacity(c.refreshing, c.progress), c.opacity);
        EXPECT_DOUBLE_EQ(AppRefreshPullTracker::indicatorScale(c.refreshing, c.progress), c.scale);
        EXPECT_NEAR(AppRefreshPullTracker::indicatorRotation(c.refreshing, c.progress, c.spinValue), c.rotation, 1e-9);
    }
}

TEST(AppRefreshPullTracker, OnlyADraggedPositionAboveTheTopCounts)
{
    struct Case {
        double minExtent;
        double position;
        bool byUserDrag;
        double overscroll;
    };
    // The overscroll is the minimum extent less the position, and never below 0: -16 - (-96) = 80,
    // while -16 - (-10) = -6 gives 0. The minimum extent need not be 0, so the position alone does
    // not tell how far the list is pulled.
    const std::vector<Case> cases{
        {0, -40, true, 40},   {0, -40, false, 0}, // a fling past the top moves nothing
        {0, 0, true, 0},      {0, 30, true, 0},   {-16, -96, true, 80},
        {-16, -10, true, 0},  {100, 20, true, 80},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(AppRefreshPullTracker::overscroll(c.minExtent, c.position, c.byUserDrag), c.overscroll)
            << c.minExtent << " " << c.position << " " << c.byUserDrag;
}

// A tracker whose ticks and passed-on failures are counted.
class RefreshPullTrackerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both callbacks write into the fixture, so a test can read how often the tracker ticked
        // and what it passed on.
        tracker.setHaptic([this] { ++ticks; });
        tracker.setFailureSink([this](const QString &text) {
            failures.push_back(text.toStdString());
            // The clean-up has happened before the failure goes on.
            refreshingWhenFailed = tracker.refreshing();
        });
    }
    // A drag that holds the list pulled by the given distance (minimum extent 0).
    void dragTo(double pulled) { tracker.scrollUpdated(0, -pulled, true); }

    AppRefreshPullTracker tracker;
    int ticks = 0;
    std::vector<std::string> failures;
    // Starts as true, so a sink that is never called cannot look like a clean-up that came in
    // time.
    bool refreshingWhenFailed = true;
};

TEST(AppRefreshPullTracker, TicksOncePerPullAtEightyPixels)
{
    // End carries a distance only to fill the field, as scrollEnded() takes none.
    struct Step {
        enum Kind { Drag, Fling, End } kind;
        double pulled;
    };
    struct Case {
        const char *name;
        std::vector<Step> steps;
        int ticks;
    };
    // A tick sets a mark that keeps the pull silent until the overscroll is 0 or the scrolling
    // ends. In the second case 85 ticks, and 90 and 95 do not, because 50 and 79 are below the
    // threshold but still part of the same pull.
    const std::vector<Case> cases{
        {"one pull past 80", {{Step::Drag, 40}, {Step::Drag, 80}, {Step::Drag, 120}}, 1},
        {"back below 80 and beyond again in one drag",
         {{Step::Drag, 85}, {Step::Drag, 50}, {Step::Drag, 90}, {Step::Drag, 79}, {Step::Drag, 95}}, 1},
        {"back to the top starts a new pull", {{Step::Drag, 85}, {Step::Drag, 0}, {Step::Drag, 85}}, 2},
        {"end of scrolling starts a new pull", {{Step::Drag, 85}, {Step::End, 0}, {Step::Drag, 85}}, 2},
        {"just short of 80", {{Step::Drag, 79.9}}, 0},
        {"a fling past the top", {{Step::Fling, 150}}, 0},
        // A fling after the tick reads as overscroll 0, which ends the pull.
        {"a fling between two pulls", {{Step::Drag, 85}, {Step::Fling, 120}, {Step::Drag, 85}}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new tracker for each case, so that the mark of one case cannot silence the next.
        AppRefreshPullTracker fresh;
        int count = 0;
        fresh.setHaptic([&count] { ++count; });
        for (const Step &step : c.steps) {
            if (step.kind == Step::End)
                fresh.scrollEnded();
            else
                fresh.scrollUpdated(0, -step.pulled, step.kind == Step::Drag);
        }
        EXPECT_EQ(count, c.ticks);
    }
}

TEST_F(RefreshPullTrackerFixture, PullDistanceSkipsTinyChangesAndFlings)
{
    dragTo(40);
    EXPECT_DOUBLE_EQ(tracker.pullDistance(), 40);
    dragTo(40.5); // not more than 0.5
    EXPECT_DOUBLE_EQ(tracker.pullDistance(), 40);
    // The change is measured from the stored 40 and not from the skipped 40.5. Otherwise a slow
    // drag in steps of 0.1 would never move the indicator.
    dragTo(40.6);
    EXPECT_DOUBLE_EQ(tracker.pullDistance(), 40.6);
    EXPECT_TRUE(tracker.indicatorShown());
    // The list is 60 px past the top, but not by a drag, so this reads as overscroll 0 and clears
    // the distance.
    tracker.scrollUpdated(0, -60, false);
    EXPECT_DOUBLE_EQ(tracker.pullDistance(), 0);
    EXPECT_FALSE(tracker.indicatorShown());
    dragTo(30);
    tracker.scrollEnded();
    EXPECT_DOUBLE_EQ(tracker.pullDistance(), 0);
}

TEST(AppRefreshPullTracker, StatusesThatEndAPullResetTheDistance)
{
    // None, Canceled and Done end the pull. Drag, Armed and Snap belong to a pull that goes on, so
    // they keep the 50 px set before the status is applied.
    const std::vector<std::pair<PullStatus, double>> cases{
        {PullStatus::None, 0},  {PullStatus::Canceled, 0}, {PullStatus::Done, 0},
        {PullStatus::Drag, 50}, {PullStatus::Armed, 50},   {PullStatus::Snap, 50},
    };
    for (const auto &[status, distance] : cases) {
        AppRefreshPullTracker fresh;
        fresh.scrollUpdated(0, -50, true);
        fresh.applyStatus(status);
        EXPECT_EQ(fresh.status(), status);
        EXPECT_DOUBLE_EQ(fresh.pullDistance(), distance) << int(status);
    }
}

TEST_F(RefreshPullTrackerFixture, ASuccessfulRefreshTicksAndResetsEverything)
{
    // Passing 80 gives the first tick. The statuses then follow in the order the gesture reports
    // them for a release while armed, and refreshStarted() comes last.
    dragTo(90);
    tracker.applyStatus(PullStatus::Armed);
    tracker.applyStatus(PullStatus::Snap);
    tracker.applyStatus(PullStatus::Refresh);
    tracker.refreshStarted();
    ASSERT_EQ(ticks, 1);
    // The list's notifications change nothing while the refresh runs.
    dragTo(10);
    tracker.scrollEnded();
    // The distance and the mark are still those from before the refresh. The drag to 10 would
    // otherwise have stored 10, and the end of scrolling would have cleared both.
    EXPECT_DOUBLE_EQ(tracker.pullDistance(), 90);
    EXPECT_TRUE(tracker.thresholdSignalled());
    EXPECT_DOUBLE_EQ(tracker.progress(), 1);

    tracker.refreshFinished(true);
    // Success gives a second tick, after the one for the threshold.
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(tracker.refreshing());
    EXPECT_FALSE(tracker.thresholdSignalled());
    EXPECT_DOUBLE_EQ(tracker.pullDistance(), 0);
    // The test applies no Done status here: refreshFinished() sets it.
    EXPECT_EQ(tracker.status(), PullStatus::Done);
    EXPECT_FALSE(tracker.indicatorShown());
    EXPECT_TRUE(failures.empty());
}

TEST_F(RefreshPullTrackerFixture, AFailedRefreshCleansUpFirstAndThenPassesTheFailureOn)
{
    dragTo(90);
    tracker.applyStatus(PullStatus::Refresh);
    tracker.refreshStarted();
    // A failure resets the same state as a success but gives no second tick. The text goes to the
    // sink once.
    tracker.refreshFinished(false, QStringLiteral("offline"));
    EXPECT_EQ(ticks, 1); // the pull's tick only
    EXPECT_FALSE(tracker.refreshing());
    EXPECT_FALSE(tracker.indicatorShown());
    EXPECT_EQ(tracker.status(), PullStatus::Done);
    ASSERT_EQ(failures, std::vector<std::string>{"offline"});
    EXPECT_FALSE(refreshingWhenFailed);
}

TEST_F(RefreshPullTrackerFixture, ARefreshEndingAfterDisposalChangesNothingButStillReportsItsFailure)
{
    dragTo(90);
    tracker.applyStatus(PullStatus::Refresh);
    tracker.refreshStarted();
    // A refresh may end after its tracker has been disposed of. The state then stays as it was,
    // with the status still Refresh and no tick, but the failure goes to the sink so that it is
    // not lost.
    tracker.dispose();
    tracker.refreshFinished(false, QStringLiteral("gone"));
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(tracker.status(), PullStatus::Refresh);
    EXPECT_EQ(failures, std::vector<std::string>{"gone"});
}

// The overshoot is positive past the top, whereas the tracker is given a negative position.
// Release and Ended use neither of the two last fields, so their defaults do no harm.
struct PullGestureStep {
    enum Kind { Move, Release, Ended } kind;
    double overshoot = 0;
    bool byUserDrag = true;
};

// The reported list holds changes of status, so moves that stay within one status add nothing to
// it.
struct PullGestureCase {
    const char *name;
    std::vector<PullGestureStep> steps;
    std::vector<PullStatus> reported;
    int refreshes;
};

TEST(AppPullToRefreshGesture, ArmsAtEightyAndRefreshesOnARelease)
{
    using S = PullGestureStep;
    // In the first case 30 reports Drag, 80 reports Armed, the release reports Snap and Refresh
    // together, and the end reports Done. A first move of 90 goes straight to Armed without Drag.
    // Pulling back to 60 returns to Drag, so the release that follows cancels.
    const std::vector<PullGestureCase> cases{
        {"released while armed",
         {{S::Move, 30}, {S::Move, 80}, {S::Release}, {S::Ended}},
         {PullStatus::Drag, PullStatus::Armed, PullStatus::Snap, PullStatus::Refresh, PullStatus::Done},
         1},
        {"released before arming", {{S::Move, 30}, {S::Move, 79}, {S::Release}}, {PullStatus::Drag, PullStatus::Canceled}, 0},
        {"armed, then pulled back", {{S::Move, 90}, {S::Move, 60}, {S::Release}},
         {PullStatus::Armed, PullStatus::Drag, PullStatus::Canceled}, 0},
        {"dragged back to the top", {{S::Move, 90}, {S::Move, 0}, {S::Release}}, {PullStatus::Armed, PullStatus::Canceled}, 0},
        {"a fling past the top", {{S::Move, 120, false}, {S::Release}}, {}, 0},
        {"pulling again while the refresh runs",
         {{S::Move, 90}, {S::Release}, {S::Move, 100}, {S::Release}},
         {PullStatus::Armed, PullStatus::Snap, PullStatus::Refresh},
         1},
        {"a second pull after the refresh",
         {{S::Move, 90}, {S::Release}, {S::Ended}, {S::Move, 90}, {S::Release}},
         {PullStatus::Armed, PullStatus::Snap, PullStatus::Refresh, PullStatus::Done, PullStatus::Armed, PullStatus::Snap,
          PullStatus::Refresh},
         2},
    };
    for (const PullGestureCase &c : cases) {
        SCOPED_TRACE(c.name);
        AppPullToRefreshGesture gesture;
        std::vector<PullStatus> reported;
        int refreshes = 0;
        // Both signals arrive as direct calls on the same thread, so the statuses are recorded in
        // order and no events have to be processed.
        QObject::connect(&gesture, &AppPullToRefreshGesture::statusReported, [&](PullStatus s) { reported.push_back(s); });
        QObject::connect(&gesture, &AppPullToRefreshGesture::refreshRequested, [&] { ++refreshes; });
        // The gesture cannot tell by itself that a refresh is over. Until refreshEnded() is called
        // it ignores further pulls, which is why the case without Ended counts one refresh and the
        // case with it counts two.
        for (const PullGestureStep &step : c.steps) {
            if (step.kind == PullGestureStep::Move)
                gesture.moved(step.overshoot, step.byUserDrag);
            else if (step.kind == PullGestureStep::Release)
                gesture.released();
            else
                gesture.refreshEnded();
        }
        EXPECT_EQ(reported, c.reported);
        EXPECT_EQ(refreshes, c.refreshes);
    }
}

} // namespace
} // namespace quorvalin
