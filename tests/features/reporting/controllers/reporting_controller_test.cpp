/*
 * Tests how the reporting controller moves between periods, loads figures and decides which load
 * may publish. The fixture supplies scripted loads that wait on a virtual clock, so a test sets
 * how long each load takes and then advances time to the moment it wants to examine. Each load
 * carries its number as the offer count, which shows whose figures are on display. The tests cover
 * overlapping loads, the ninety-second limit, changes of member or company, and the two routes a
 * failure can take.
 */
#include "core/services/company_context.h"
#include "core/services/navigation_service.h"
#include "core/utils/app_error_handler.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/label_translation.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/reporting/controllers/reporting_controller.h"
#include "features/reporting/models/reporting_period_resolver.h"
#include "platform/clock/clock.h"
#include "support/debug_log_capture.h"
#include "support/snack_bar_root_view.h"
#include "support/timed_task.h"
#include "support/virtual_time_test.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

// One load of the script: how long it takes and whether it fails.
struct ReportingScriptedLoad {
    // Measured on the virtual clock, so even a load of 120 seconds costs the test no real waiting.
    std::chrono::milliseconds delay;
    // Read by the summary load only; the trend of the same load still succeeds.
    bool fails = false;
};

// The figures of the n-th load: its number as the quote count, so a test sees whose figures
// were published.
ReportingSummary reportingSummaryNumber(int number)
{
    ReportingSummary summary = ReportingSummary::empty();
    summary.offers.count = number;
    summary.hasData = true;
    return summary;
}

// The arguments are taken by value because the coroutine uses them again after it has been
// suspended.
QCoro::Task<ReportingSummary> reportingScriptedSummary(ReportingScriptedLoad load, int number)
{
    auto waiting = Clock::instance().sleep(load.delay);
    co_await waiting;
    // Fails only once the delay is over, so a newer load can start before an older one fails.
    if (load.fails)
        throw std::runtime_error("report query failed");
    co_return reportingSummaryNumber(number);
}

QCoro::Task<std::vector<ReportingTrendPoint>> reportingScriptedTrend(ReportingScriptedLoad load, ReportingPeriod period, int number)
{
    auto waiting = Clock::instance().sleep(load.delay);
    co_await waiting;
    // The single point carries the requested period, which lets a test check that the shown trend
    // belongs to the active period.
    co_return std::vector<ReportingTrendPoint>{ReportingTrendPoint{period, reportingSummaryNumber(number)}};
}

AppUser reportingControllerMember(const QString &id, const AppUserChanges &flags)
{
    // The flags are applied last, so a change that includes a name replaces the default one.
    return AppUser(id, QStringLiteral("Deniz"), id + QStringLiteral("@example.com")).copyWith(flags);
}

// A controller over scripted loads on virtual time (10 March 2026, 09:00 UTC), its failures of
// period actions recorded, a manager signed in.
class ReportingControllerTest : public VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        // Time is set before the controller is built, because the controller picks its first
        // period from it: 10 March 2026 gives 2026-03.
        clock->setNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC));
        NavigationService::instance().setNavigator(nullptr);
        AppErrorHandler::instance().setSessionReaderForTests([] { return AppErrorSuppression::SessionState{true, true, false}; });
        // Signing in before the controller exists means that it starts with this member instead of
        // seeing a change of member.
        signIn(reportingControllerMember(QStringLiteral("u1"), {.isManager = true}));
        ReportingController::Dependencies d;
        d.loadSummary = [this](ReportingPeriod period) {
            // The key is recorded first, so the size of the list is this load's number: the first
            // load after a clear is number 1.
            loadedKeys.append(period.key());
            return reportingScriptedSummary(nextLoad(), int(loadedKeys.size()));
        };
        // Uses the script entry and number that the summary load has just taken. This relies on
        // the summary being requested before the trend of the same period; the other way round the
        // trend would get the previous load's delay and number.
        d.loadTrend = [this](ReportingPeriod period) { return reportingScriptedTrend(currentLoad(), period, int(loadedKeys.size())); };
        d.onUnexpectedFailure = [this](std::exception_ptr failure) { unexpected.push_back(failure); };
        d.companyContext = &company;
        controller = std::make_unique<ReportingController>(std::move(d));
    }
    void TearDown() override
    {
        // Ends loads that are still waiting while the controller and the fixture they refer to
        // exist. The sign-out comes after the controller is gone, so it cannot react to it, and
        // the base class is torn down last because settling needs its clock.
        settle();
        controller.reset();
        signIn(std::nullopt);
        NavigationService::instance().setNavigator(nullptr);
        AppErrorHandler::instance().setSessionReaderForTests(nullptr);
        VirtualTimeTest::TearDown();
    }

    static void signIn(const std::optional<AppUser> &user)
    {
        // Each call publishes a new object, even for the same member, so the controller cannot
        // rely on the pointer to recognise a real change.
        AuthController::instance().bindableCurrentUser().setValue(user ? std::make_shared<const AppUser>(*user) : nullptr);
    }
    ReportingScriptedLoad nextLoad()
    {
        // An empty script means a load of 10 ms that succeeds. The entry is kept so that the trend
        // load can share it.
        m_current = script.empty() ? ReportingScriptedLoad{10ms} : script.front();
        if (!script.empty())
            script.erase(script.begin());
        return m_current;
    }
    ReportingScriptedLoad currentLoad() const { return m_current; }
    void advance(std::chrono::milliseconds by)
    {
        // Queued work runs before the clock moves, so that its wait starts from the old time. Two
        // rounds follow the move because a resumed load may queue a further step.
        QCoreApplication::processEvents();
        clock->advance(by);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Lets every scripted load end.
    void settle() { advance(10min); }
    // Loads are numbered from 1, so 0 stands for nothing shown for the active period.
    std::int64_t shownNumber() const { return controller->shownSummary() ? controller->shownSummary()->offers.count : 0; }
    void showRootView()
    {
        rootView.show(QStringLiteral("reporting_controller_root"));
    }
    static QString shownSnackBarText() { return SnackBarRootView::shownText(); }

    std::vector<ReportingScriptedLoad> script;
    QStringList loadedKeys;
    std::vector<std::exception_ptr> unexpected;
    // Declared before the controller, which holds a pointer to it, so it is destroyed after it.
    CompanyContext company;
    std::unique_ptr<ReportingController> controller;
    SnackBarRootView rootView;

private:
    ReportingScriptedLoad m_current{10ms};
};

} // namespace

TEST_F(ReportingControllerTest, StartsOnTheCurrentMonthInLiraWithNothingLoaded)
{
    EXPECT_EQ(controller->periodType(), ReportingPeriodType::Month);
    EXPECT_EQ(controller->activePeriodKey(), QStringLiteral("2026-03"));
    EXPECT_EQ(controller->selectedDisplayCurrency(), PriceCurrency::Tl);
    EXPECT_EQ(controller->summary(), std::nullopt);
    EXPECT_TRUE(controller->trend().empty());
    EXPECT_FALSE(controller->isLoading());

    // The currency changes only how figures are displayed, so no period key may be recorded.
    controller->setSelectedDisplayCurrency(PriceCurrency::Usd);
    EXPECT_EQ(controller->selectedDisplayCurrency(), PriceCurrency::Usd);
    EXPECT_TRUE(loadedKeys.isEmpty()) << "a currency change loads nothing";
}

TEST_F(ReportingControllerTest, OfTwoQuickStepsOnlyTheSecondPublishesAndLoadingLastsUntilItEnds)
{
    const struct {
        const char *name;
        std::chrono::milliseconds first;
        std::chrono::milliseconds second;
    } cases[] = {{"first ends later", 300ms, 100ms}, {"first ends sooner", 100ms, 300ms}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        script = {{row.first}, {row.second}};
        loadedKeys.clear();
        // Brings the controller back to March, because the row before left it on January.
        controller->goToCurrentPeriod();
        controller->setPeriodTypeValue(int(ReportingPeriodType::Month));
        settle();
        // Cleared again so that the two steps below are loads 1 and 2.
        loadedKeys.clear();
        script = {{row.first}, {row.second}};

        controller->goToPreviousPeriod();
        controller->goToPreviousPeriod();
        EXPECT_EQ(loadedKeys, (QStringList{"2026-02", "2026-01"})) << "both loads run";
        EXPECT_EQ(controller->activePeriodKey(), QStringLiteral("2026-01"));
        EXPECT_TRUE(controller->isLoading());
        advance(100ms);
        // At 100 ms exactly one load has ended. In the first row it is the second load, so its
        // figures appear and loading stops although the first still runs. In the other row it is
        // the outdated first load, which may neither publish nor end the loading state.
        if (row.first > row.second) {
            EXPECT_FALSE(controller->isLoading());
            EXPECT_EQ(shownNumber(), 2);
        } else {
            EXPECT_TRUE(controller->isLoading()) << "the first load's end is not the newest";
            EXPECT_NE(shownNumber(), 1);
        }
        // Reaches 300 ms, when the slower load ends. In the first row that is the outdated load,
        // and it must not replace the number 2.
        advance(200ms);
        EXPECT_FALSE(controller->isLoading());
        ASSERT_TRUE(controller->shownSummary());
        EXPECT_EQ(shownNumber(), 2) << "only the second load's figures";
        ASSERT_EQ(controller->shownTrend().size(), 1u);
        EXPECT_EQ(controller->shownTrend().front().period.key(), QStringLiteral("2026-01"));
        EXPECT_TRUE(unexpected.empty());
    }
}

TEST_F(ReportingControllerTest, ChoosingTheSelectedTypeDoesNothing)
{
    QSignalSpy periods(controller.get(), &ReportingController::activePeriodChanged);
    // Month is already selected at the start, so neither a load nor a signal may follow.
    controller->setPeriodType(ReportingPeriodType::Month);
    EXPECT_TRUE(loadedKeys.isEmpty());
    EXPECT_EQ(periods.count(), 0);
    EXPECT_FALSE(controller->isLoading());
}

TEST_F(ReportingControllerTest, PeriodActionsReplaceThePeriodAtOnceAndLoadIt)
{
    controller->setPeriodType(ReportingPeriodType::Week);
    // 10 March 2026 is a Tuesday in the week from 9 to 15 March, week 11. The keys are checked
    // without advancing time, so the period has to change before any load ends.
    EXPECT_EQ(controller->activePeriodKey(), QStringLiteral("2026-W11"));
    controller->goToPreviousPeriod();
    EXPECT_EQ(controller->activePeriodKey(), QStringLiteral("2026-W10"));
    controller->goToNextPeriod();
    controller->goToNextPeriod();
    EXPECT_EQ(controller->activePeriodKey(), QStringLiteral("2026-W12"));
    controller->goToCurrentPeriod();
    controller->setPeriodType(ReportingPeriodType::Year);
    EXPECT_EQ(loadedKeys, (QStringList{"2026-W11", "2026-W10", "2026-W11", "2026-W12", "2026-W11", "2026"}));
    settle();
    // None of the six loads was awaited in between and each takes 10 ms, so they end together and
    // only the newest, number 6, may be shown.
    EXPECT_EQ(controller->shownSummary()->offers.count, 6);
}

TEST_F(ReportingControllerTest, CustomStartsOnTheDefaultRangeAndStepsDoNothing)
{
    controller->setPeriodType(ReportingPeriodType::Custom);
    EXPECT_EQ(controller->periodType(), ReportingPeriodType::Custom);
    // The default range runs from the first day of the month two months back up to today: from
    // March that is 1 January to 10 March.
    EXPECT_EQ(controller->activePeriodKey(), QStringLiteral("2026-01-01_2026-03-10"));
    EXPECT_EQ(loadedKeys, QStringList{"2026-01-01_2026-03-10"});
    settle();
    controller->goToPreviousPeriod();
    controller->goToNextPeriod();
    controller->goToCurrentPeriod();
    EXPECT_EQ(controller->activePeriodKey(), QStringLiteral("2026-01-01_2026-03-10"));
    EXPECT_EQ(loadedKeys.size(), 1) << "no step loads in custom";

    // An end before the start gives the range from the end to the start.
    controller->setCustomRange(QDate(2026, 2, 20), QDate(2026, 2, 3));
    EXPECT_EQ(controller->activePeriodKey(), QStringLiteral("2026-02-03_2026-02-20"));
    EXPECT_EQ(loadedKeys.size(), 2);
    // A range chosen while another type is selected switches to custom.
    controller->setPeriodType(ReportingPeriodType::Month);
    controller->setCustomRange(QDate(2026, 3, 1), QDate(2026, 3, 5));
    EXPECT_EQ(controller->periodType(), ReportingPeriodType::Custom);
    EXPECT_EQ(controller->activePeriodKey(), QStringLiteral("2026-03-01_2026-03-05"));
}

TEST_F(ReportingControllerTest, ALoadOverNinetySecondsShowsTheTimeOutAndStillPublishes)
{
    // The time-out message is a snack bar, which needs a root view to appear in.
    showRootView();
    script = {{120s}};
    TimedTask<void> tab(controller->runTabLoad());
    EXPECT_TRUE(controller->isLoading());
    // One millisecond short of the limit nothing may show; the next step reaches exactly 90
    // seconds.
    advance(89999ms);
    EXPECT_FALSE(tab.finished());
    EXPECT_TRUE(shownSnackBarText().isEmpty());
    advance(1ms);
    ASSERT_TRUE(tab.finished());
    EXPECT_FALSE(tab.outcome->failure);
    EXPECT_EQ(shownSnackBarText(), LabelTranslation::translate(QStringLiteral("operation_timeout")));
    EXPECT_TRUE(controller->isLoading()) << "the load runs on";
    // 90 and 30 seconds make the 120 the load needs. Passing the limit ends the tab's wait, not
    // the load, so its figures still arrive.
    advance(30s);
    EXPECT_FALSE(controller->isLoading());
    EXPECT_EQ(shownNumber(), 1) << "published when it ends";
    EXPECT_FALSE(AppErrorHandler::instance().isDialogOpen());
}

TEST_F(ReportingControllerTest, ALateLoadPastTheLimitYieldsToALaterRequestOrAChangeOfUser)
{
    const struct {
        const char *name;
        std::function<void()> interrupt;
        // A period step starts a load of its own, number 2, which is then shown. A change of
        // member or company clears the figures and starts no load, so 0 remains.
        std::int64_t shownAtEnd;
    } cases[] = {
        {"a period step", [this] { controller->goToPreviousPeriod(); }, 2},
        {"another member", [] { signIn(reportingControllerMember(QStringLiteral("u2"), {.viewAllRecords = true})); }, 0},
        {"another company", [this] { emit company.changed(); }, 0},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // Each round begins with the first member on the current month with its figures loaded,
        // because the row before may have changed the member, the period or the figures.
        signIn(reportingControllerMember(QStringLiteral("u1"), {.isManager = true}));
        settle();
        controller->goToCurrentPeriod();
        settle();
        loadedKeys.clear();
        script = {{120s}, {1s}};
        TimedTask<void> tab(controller->runTabLoad());
        // Ten seconds past the limit: the tab task has finished while its load has 20 seconds
        // left. The later 30 seconds take it past its end.
        advance(100s);
        ASSERT_TRUE(tab.finished());
        row.interrupt();
        advance(30s);
        EXPECT_FALSE(controller->isLoading());
        EXPECT_EQ(shownNumber(), row.shownAtEnd) << "the late load published nothing";
        if (row.shownAtEnd == 0) {
            // Checks the stored figures as well, since the shown ones would also be empty if the
            // figures merely belonged to another period.
            EXPECT_EQ(controller->summary(), std::nullopt);
            EXPECT_TRUE(controller->trend().empty());
        }
    }
}

TEST_F(ReportingControllerTest, AChangeOfMemberClearsTheFiguresAndAProfileChangeKeepsThem)
{
    controller->goToCurrentPeriod();
    settle();
    ASSERT_EQ(shownNumber(), 1);
    // Created after the first load, so its count holds only signals caused by the sign-ins below.
    QSignalSpy summaries(controller.get(), &ReportingController::summaryChanged);

    // Another name, the same member and flags: the figures stay.
    signIn(reportingControllerMember(QStringLiteral("u1"), {.name = QStringLiteral("Deniz Kaya"), .isManager = true}));
    EXPECT_EQ(shownNumber(), 1);
    EXPECT_EQ(summaries.count(), 0);

    // The same member losing the manager flag, another member, signing out: each clears.
    const std::vector<std::optional<AppUser>> changes = {
        reportingControllerMember(QStringLiteral("u1"), {.createQuotes = true}),
        reportingControllerMember(QStringLiteral("u2"), {.createQuotes = true}),
        std::nullopt,
    };
    for (const std::optional<AppUser> &member : changes) {
        // The member changes while this load is running, so both the old figures and the loading
        // state have to go at once, before the load ends.
        controller->goToCurrentPeriod();
        EXPECT_TRUE(controller->isLoading());
        signIn(member);
        EXPECT_EQ(controller->summary(), std::nullopt);
        EXPECT_TRUE(controller->trend().empty());
        EXPECT_FALSE(controller->isLoading());
        settle();
        EXPECT_EQ(controller->summary(), std::nullopt) << "the previous member's load never publishes";
        // A fresh load publishes again, even with nobody signed in, and gives the next round
        // figures to clear.
        controller->goToCurrentPeriod();
        settle();
        EXPECT_TRUE(controller->summary());
    }
}

TEST_F(ReportingControllerTest, FailuresEndTheLoadingStateOfTheNewestLoadOnlyAndKeepThePeriodsFigures)
{
    controller->goToCurrentPeriod();
    settle();
    ASSERT_EQ(shownNumber(), 1);

    // A failed step: the handler of unexpected errors hears it; March's figures stay March's.
    script = {{10ms, true}};
    controller->goToPreviousPeriod();
    settle();
    EXPECT_FALSE(controller->isLoading());
    ASSERT_EQ(unexpected.size(), 1u);
    EXPECT_EQ(controller->shownSummary(), std::nullopt);
    EXPECT_TRUE(controller->shownTrend().empty());
    controller->goToNextPeriod();
    EXPECT_EQ(shownNumber(), 1) << "shown again under their own period while March reloads";

    // An older load failing after a newer one started leaves the loading state alone.
    settle();
    // The older load fails after 10 ms while the newer one runs for a second. Its failure is still
    // reported, which raises the count to 2, but it may not switch off the newer load's loading
    // state.
    script = {{10ms, true}, {1s}};
    controller->goToPreviousPeriod();
    controller->goToNextPeriod();
    advance(10ms);
    EXPECT_EQ(unexpected.size(), 2u);
    EXPECT_TRUE(controller->isLoading());
    settle();
    EXPECT_FALSE(controller->isLoading());

    // A failed tab load goes to the error dialog (the debug log without a root view).
    DebugLogCapture log;
    script = {{10ms, true}};
    TimedTask<void> tab(controller->runTabLoad());
    settle();
    // The report may need further turns of the event loop after the load has ended; the bound
    // keeps a task that never finishes from hanging the test.
    for (int turn = 0; turn < 5 && !tab.finished(); ++turn)
        QCoreApplication::processEvents();
    ASSERT_TRUE(tab.finished());
    EXPECT_FALSE(tab.outcome->failure);
    EXPECT_FALSE(controller->isLoading());
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("report query failed")});
    // Still 2: a failed tab load goes to the error handler and not to the callback for unexpected
    // failures as well.
    EXPECT_EQ(unexpected.size(), 2u);
}
