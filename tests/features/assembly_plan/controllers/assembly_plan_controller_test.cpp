/*
 * Drives the controller's two live watches, on orders and on reservations, against the fakes and
 * the simulated clock of the shared fixture. A test sets what a new watch hands out first
 * (firstList, where nullopt means nothing yet), starts watching, then pushes in lists or failures.
 * It calls settle before advance, because a restart has to be scheduled before its wait can pass.
 * Watches started and watches still active are counted separately, so a replaced watch that was
 * left running would show. Further tests cover period steps, day selection and the callback of the
 * order detail.
 */
#include "features/assembly_plan/controllers/assembly_plan_controller.h"

#include "core/hooks/auth_session_hooks.h"
#include "features/assembly_plan/services/assembly_plan_service.h"
#include "features/reporting/models/reporting_period_resolver.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/format_error.h"
#include "platform/errors/type_error.h"
#include "support/assembly_plan_controller_fakes.h"
#include "support/coroutines.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Adds nothing to the shared fixture and only gives these tests a suite name of their own. Tests
// that read GetParam() need the parameterized class further down.
class AssemblyPlanWatchTest : public AssemblyPlanControllerFixture {};

struct PlanWatchFailureCase {
    const char *name;
    // An exception_ptr lets unrelated exception types share one table and still arrive at the
    // controller with their own type.
    std::exception_ptr failure;
    // Whether a new watch is expected half a second after this failure; false means that the watch
    // stays ended until someone starts watching again.
    bool restarts;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const PlanWatchFailureCase &c, std::ostream *os)
{
    *os << c.name;
}

std::vector<PlanWatchFailureCase> planWatchFailureCases()
{
    // The split is not simply cloud error or not: a plain runtime_error restarts the watch, while
    // FormatError and TypeError, which report data that cannot be read, end it just as the two
    // access errors do. A new kind of failure needs a row here on the side it belongs to.
    return {
        {"unavailable", std::make_exception_ptr(CloudException::unavailable()), true},
        {"deadline", std::make_exception_ptr(CloudException::deadlineExceeded()), true},
        {"not-found", std::make_exception_ptr(CloudException::notFound()), true},
        {"not a cloud error", std::make_exception_ptr(std::runtime_error("socket closed")), true},
        {"permission-denied", std::make_exception_ptr(CloudException::permissionDenied()), false},
        {"unauthenticated", std::make_exception_ptr(CloudException::unauthenticated()), false},
        {"unreadable date", std::make_exception_ptr(FormatError(QStringLiteral("Unsupported assembly reservation date: 7"))), false},
        {"mistyped field", std::make_exception_ptr(TypeError(QStringLiteral("id must be a text"))), false},
    };
}

// WithParamInterface adds GetParam() to a fixture that is already a test class, so the
// parameterized tests use the same fakes and clock as the plain ones.
class AssemblyPlanWatchFailureTest : public AssemblyPlanControllerFixture, public ::testing::WithParamInterface<PlanWatchFailureCase> {};

} // namespace

TEST_F(AssemblyPlanWatchTest, StartsBothWatchesForTheScopeAndKeepsThemForTheSameUser)
{
    EXPECT_EQ(controller->periodType(), ReportingPeriodType::Month);
    EXPECT_EQ(controller->activePeriodKey(), QStringLiteral("2025-03"));
    EXPECT_EQ(controller->selectedDateKey(), QStringLiteral("2025-03-05"));
    EXPECT_FALSE(controller->isLoading());

    // The new orders watch stays silent, which holds the controller in its loading state until the
    // deliver call below.
    orders.firstList = std::nullopt;
    // Started detached, so that the state between the start and the first list can be examined.
    DetachedTask::start(controller->startWatching());
    EXPECT_TRUE(controller->isLoading());
    EXPECT_EQ(orders.watchesStarted, 1);
    // An assertion rather than an expectation, because back() on an empty vector is undefined.
    ASSERT_EQ(reservations.ranges.size(), 1u);
    // 13 days before the first shown day, so that a reservation of up to 14 days reaching it loads.
    EXPECT_EQ(reservations.ranges.back(), std::make_pair(QStringLiteral("2025-02-16"), QStringLiteral("2025-03-31")));

    orders.deliver({plannedOrder(QStringLiteral("o1"), {QStringLiteral("2025-03-04")})});
    settle();
    EXPECT_FALSE(controller->isLoading());
    ASSERT_EQ(controller->orders().size(), 1u);
    // Days without entries get a group too: one order on one day still gives 31 groups for March.
    EXPECT_EQ(controller->dayGroups().size(), 31u);
    EXPECT_EQ(dayIds(QStringLiteral("2025-03-04")), QStringList{QStringLiteral("o1")});

    // The page opens again: the running watches stay, the view still returns to today's period.
    controller->goToNextPeriod();
    // Counted after the step to April, which opens a reservation range itself. What is added from
    // here on belongs to the return to March and the second start.
    const size_t rangesBefore = reservations.ranges.size();
    controller->goToCurrentPeriod();
    startWatching();
    EXPECT_EQ(controller->activePeriodKey(), QStringLiteral("2025-03"));
    // The orders watch is independent of the period, so neither the steps nor the second start
    // opened another one.
    EXPECT_EQ(orders.watchesStarted, 1);
    EXPECT_EQ(reservations.ranges.size(), rangesBefore + 1); // the period change alone
    EXPECT_EQ(orders.activeWatches(), 1);
    EXPECT_EQ(reservations.activeWatches(), 1);
}

// Both a user and a company are needed before a watch is opened. The first round has a company but
// no user, the second a user but a company id without content.
TEST_F(AssemblyPlanWatchTest, WithoutAUserOrAResolvedCompanyStartingOnlyResets)
{
    // Kept as a copy, because the loop overwrites the fixture's user.
    const std::optional<AppUser> manager = user;
    for (const bool withUser : {false, true}) {
        user = withUser ? manager : std::nullopt;
        companyId = withUser ? std::optional<QString>(QString()) : QStringLiteral("c1");
        startWatching();
        EXPECT_EQ(orders.watchesStarted, 0);
        EXPECT_TRUE(reservations.ranges.empty());
        EXPECT_FALSE(controller->isLoading());
        EXPECT_TRUE(controller->orders().empty());
    }
}

TEST_F(AssemblyPlanWatchTest, AnotherUserStartsOverWithEmptyLists)
{
    orders.firstList = std::vector<Order>{plannedOrder(QStringLiteral("o1"), {QStringLiteral("2025-03-04")})};
    reservations.firstList = std::vector<AssemblyReservation>{
        planReservation(QStringLiteral("r1"), {QStringLiteral("2025-03-06")}, AssemblyReservationType::Placeholder)};
    // The first user's lists have to be filled, or finding them empty after the change of user
    // would prove nothing.
    startWatching();
    ASSERT_EQ(controller->orders().size(), 1u);
    ASSERT_EQ(controller->reservations().size(), 1u);

    user = planUser(QStringLiteral("u2"), {.isManager = true});
    // The second user's watches deliver nothing, so the empty lists below come from the change of
    // user itself and not from a new delivery.
    orders.firstList = std::nullopt;
    reservations.firstList = std::nullopt;
    DetachedTask::start(controller->startWatching());
    EXPECT_TRUE(controller->orders().empty());
    EXPECT_TRUE(controller->reservations().empty());
    EXPECT_TRUE(controller->isLoading());
    EXPECT_EQ(orders.watchesStarted, 2);
    // Two orders watches were started and one is active: the first user's watch was stopped, not
    // left running beside the new one.
    EXPECT_EQ(orders.activeWatches(), 1);
    EXPECT_EQ(reservations.activeWatches(), 1);
}

TEST_F(AssemblyPlanWatchTest, ResetStopsTheWatchesAndEmptiesThePlanButKeepsThePeriod)
{
    orders.firstList = std::vector<Order>{plannedOrder(QStringLiteral("o1"), {QStringLiteral("2025-04-02")})};
    reservations.firstList = std::vector<AssemblyReservation>{
        planReservation(QStringLiteral("r1"), {QStringLiteral("2025-04-03")}, AssemblyReservationType::DayBlock)};
    startWatching();
    controller->goToNextPeriod();
    settle();
    // Moves the selection away from the first of the month, so that its return to today after the
    // reset can be seen.
    controller->selectDateKey(QStringLiteral("2025-04-10"));
    ASSERT_FALSE(controller->dayGroups().empty());

    run(controller->reset());
    EXPECT_TRUE(controller->orders().empty());
    EXPECT_TRUE(controller->reservations().empty());
    EXPECT_TRUE(controller->dayGroups().empty());
    // The selection goes back to today although April stays shown, so after a reset the selected
    // day can lie outside the active period.
    EXPECT_EQ(controller->selectedDateKey(), QStringLiteral("2025-03-05"));
    EXPECT_EQ(controller->activePeriodKey(), QStringLiteral("2025-04"));
    EXPECT_EQ(orders.activeWatches(), 0);
    EXPECT_EQ(reservations.activeWatches(), 0);

    // Lists of the stopped watches reach nobody.
    orders.deliver({plannedOrder(QStringLiteral("o2"), {QStringLiteral("2025-04-02")})});
    settle();
    EXPECT_TRUE(controller->orders().empty());
}

TEST_F(AssemblyPlanWatchTest, SignOutResetsThePlanThroughTheSessionHook)
{
    // The hook acts on the shared controller instance and not on the fixture's own, so the test
    // has to install a controller built on its fakes before it calls the hook.
    AuthSessionHooks hooks;
    AssemblyPlanController::registerHooks(hooks);
    ASSERT_TRUE(hooks.resetAssemblyPlan);

    orders.firstList = std::vector<Order>{plannedOrder(QStringLiteral("o1"), {QStringLiteral("2025-03-04")})};
    AssemblyPlanController::replaceInstanceForTests(makeController());
    DetachedTask::start(AssemblyPlanController::instance().startWatching());
    settle();
    ASSERT_EQ(AssemblyPlanController::instance().orders().size(), 1u);
    run(hooks.resetAssemblyPlan());
    EXPECT_TRUE(AssemblyPlanController::instance().orders().empty());
    EXPECT_EQ(orders.activeWatches(), 0);
    // Takes the controller out of the shared instance again, since the fakes it works on belong to
    // this test.
    AssemblyPlanController::replaceInstanceForTests(nullptr);
}

// An orders failure renews both watches, unlike a reservations failure, which renews its own
// alone. Each row of the failure table runs through here once.
TEST_P(AssemblyPlanWatchFailureTest, AnOrdersErrorRestartsBothWatchesAfterHalfASecondOnlyWhenWorthIt)
{
    startWatching();
    ASSERT_EQ(orders.watchesStarted, 1);
    ASSERT_EQ(reservations.ranges.size(), 1u);
    orders.fail(GetParam().failure);
    settle();
    EXPECT_FALSE(controller->isLoading());

    // Checking at 499 ms and again 1 ms later pins the wait to exactly 500 ms.
    advance(499);
    EXPECT_EQ(orders.watchesStarted, 1);
    advance(1);
    EXPECT_EQ(orders.watchesStarted, GetParam().restarts ? 2 : 1);
    // The second range shows that the reservations watch was opened anew as well, although it had
    // not failed.
    EXPECT_EQ(reservations.ranges.size(), GetParam().restarts ? 2u : 1u);
    // A full minute more shows that one failure leads to one restart and does not set off a
    // repeating timer.
    advance(60000);
    EXPECT_EQ(orders.watchesStarted, GetParam().restarts ? 2 : 1);
    EXPECT_EQ(orders.activeWatches(), GetParam().restarts ? 1 : 0);
    // One reservations watch is active in both outcomes: after a restart it is the new one,
    // otherwise the first one, which the orders failure leaves running.
    EXPECT_EQ(reservations.activeWatches(), 1);
}

// The counterpart for the other watch. The orders watch has to come through untouched, so its
// count stays at one whether or not the reservations watch restarts.
TEST_P(AssemblyPlanWatchFailureTest, AReservationsErrorRestartsThatWatchAfterHalfASecondOnlyWhenWorthIt)
{
    startWatching();
    reservations.fail(GetParam().failure);
    settle();
    EXPECT_EQ(reservations.activeWatches(), 0);

    advance(499);
    EXPECT_EQ(reservations.ranges.size(), 1u);
    advance(1);
    EXPECT_EQ(reservations.ranges.size(), GetParam().restarts ? 2u : 1u);
    EXPECT_EQ(reservations.activeWatches(), GetParam().restarts ? 1 : 0);
    EXPECT_EQ(orders.watchesStarted, 1);
    EXPECT_EQ(orders.activeWatches(), 1);
}

// Runs the two parameterized tests above once for each of the eight failures, sixteen tests in
// total.
INSTANTIATE_TEST_SUITE_P(Failures, AssemblyPlanWatchFailureTest, ::testing::ValuesIn(planWatchFailureCases()));

TEST_F(AssemblyPlanWatchTest, RestartWaitsDoubleUpToThirtySecondsAndStartAgainAfterADeliveredList)
{
    startWatching();
    const std::exception_ptr unavailable = std::make_exception_ptr(CloudException::unavailable());
    // Each wait of a failing restart, in turn; the restarted watches deliver nothing.
    orders.firstList = std::nullopt;
    // Silence matters here, because a delivered list sets the wait back to its start and the
    // doubling would never be seen.
    reservations.firstList = std::nullopt;
    int started = 1;
    // The wait doubles from 500 up to 16000; the next step would be 32000 but is held at 30000,
    // and the repeated last value shows that it stays there.
    for (const int wait : {500, 1000, 2000, 4000, 8000, 16000, 30000, 30000}) {
        orders.fail(unavailable);
        // The failure has to reach the controller first. Moving the clock earlier would let time
        // pass before the restart is scheduled.
        settle();
        advance(wait - 1);
        EXPECT_EQ(orders.watchesStarted, started) << wait;
        advance(1);
        EXPECT_EQ(orders.watchesStarted, ++started) << wait;
    }
    // An empty list counts as a delivery too: the next wait is 500 ms again and not 30000.
    orders.deliver({});
    settle();
    orders.fail(unavailable);
    settle();
    advance(500);
    EXPECT_EQ(orders.watchesStarted, started + 1);

    // The reservations watch keeps its own count.
    size_t ranges = reservations.ranges.size();
    // The orders failures above did not lengthen this wait, which begins at 500 ms although the
    // orders watch had already reached its upper limit.
    for (const int wait : {500, 1000, 2000}) {
        reservations.fail(unavailable);
        settle();
        advance(wait - 1);
        EXPECT_EQ(reservations.ranges.size(), ranges) << wait;
        advance(1);
        EXPECT_EQ(reservations.ranges.size(), ++ranges) << wait;
    }
    reservations.deliver({});
    settle();
    reservations.fail(unavailable);
    settle();
    advance(500);
    EXPECT_EQ(reservations.ranges.size(), ranges + 1);
}

// Both errors arrive before the restart is due. If the second counted as a further attempt, the
// wait would be 1000 ms and the check at 500 ms would fail; if it had a timer of its own, a third
// watch would appear within the minute.
TEST_F(AssemblyPlanWatchTest, SeveralOrdersErrorsScheduleOneRestart)
{
    orders.firstList = std::nullopt;
    startWatching();
    const std::exception_ptr unavailable = std::make_exception_ptr(CloudException::unavailable());
    orders.fail(unavailable);
    orders.fail(unavailable);
    settle();
    advance(500);
    EXPECT_EQ(orders.watchesStarted, 2);
    advance(60000);
    EXPECT_EQ(orders.watchesStarted, 2);
}

TEST_F(AssemblyPlanWatchTest, AnEndedWatchStartsAgainAtTheNextStart)
{
    startWatching();
    orders.fail(std::make_exception_ptr(CloudException::permissionDenied()));
    settle();
    // Same user and same company, yet this start is not skipped: a watch that has ended is opened
    // again, while running ones are kept.
    startWatching();
    EXPECT_EQ(orders.watchesStarted, 2);
    EXPECT_EQ(orders.activeWatches(), 1);

    // Only the reservations watch ended: it alone starts again.
    const size_t ranges = reservations.ranges.size();
    reservations.fail(std::make_exception_ptr(FormatError(QStringLiteral("Unsupported assembly reservation date: x"))));
    settle();
    startWatching();
    EXPECT_EQ(orders.watchesStarted, 2);
    EXPECT_EQ(reservations.ranges.size(), ranges + 1);
    EXPECT_EQ(reservations.activeWatches(), 1);

    // A restart still waiting is served at once by the next start.
    reservations.fail(std::make_exception_ptr(CloudException::unavailable()));
    settle();
    startWatching();
    EXPECT_EQ(reservations.ranges.size(), ranges + 2);
    // The early start also has to cancel the waiting restart, or a further range would appear once
    // the wait is over.
    advance(60000);
    EXPECT_EQ(reservations.ranges.size(), ranges + 2);
}

TEST_F(AssemblyPlanWatchTest, NoRestartAfterSignOutOrWhenTheScopeWasDropped)
{
    const std::exception_ptr unavailable = std::make_exception_ptr(CloudException::unavailable());
    // Signed out while the orders restart waits.
    startWatching();
    orders.fail(unavailable);
    settle();
    // Only the user goes away and no reset runs, so the controller has to look at the user again
    // when the wait ends.
    user.reset();
    advance(500);
    EXPECT_EQ(orders.watchesStarted, 1);

    // A reservations restart waits only while the scope stands: an access error of the orders
    // watch drops it.
    user = planUser(QStringLiteral("u1"), {.isManager = true});
    startWatching();
    const size_t ranges = reservations.ranges.size();
    reservations.fail(unavailable);
    // Fails after the reservations watch but before the settle, so a reservations restart is
    // wanted at the moment the scope is dropped.
    orders.fail(std::make_exception_ptr(CloudException::permissionDenied()));
    settle();
    advance(60000);
    EXPECT_EQ(reservations.ranges.size(), ranges);

    // Reset while the reservations restart waits.
    startWatching();
    // Counted after the start, which opens a range of its own.
    const size_t rangesAfterStart = reservations.ranges.size();
    reservations.fail(unavailable);
    settle();
    run(controller->reset());
    advance(60000);
    EXPECT_EQ(reservations.ranges.size(), rangesAfterStart);
}

TEST_F(AssemblyPlanWatchTest, ARestartKeepsTheListsShownUntilNewOnesArrive)
{
    orders.firstList = std::vector<Order>{plannedOrder(QStringLiteral("o1"), {QStringLiteral("2025-03-04")})};
    startWatching();
    // Changed only after the first list has arrived. The restarted watch is silent, so the one
    // order still shown can only be the old list.
    orders.firstList = std::nullopt;
    orders.fail(std::make_exception_ptr(CloudException::unavailable()));
    settle();
    advance(500);
    EXPECT_EQ(orders.watchesStarted, 2);
    EXPECT_EQ(controller->orders().size(), 1u);
    // Loading is not reported again during a restart, unlike after a change of user, which empties
    // the lists first.
    EXPECT_FALSE(controller->isLoading());
}

TEST_F(AssemblyPlanWatchTest, PeriodStepsMoveTheSelectionAndTheReservationRange)
{
    startWatching();
    controller->goToNextPeriod();
    EXPECT_EQ(controller->activePeriodKey(), QStringLiteral("2025-04"));
    // A step to another period selects its first day, while the return to the current period
    // selects today.
    EXPECT_EQ(controller->selectedDateKey(), QStringLiteral("2025-04-01"));
    EXPECT_EQ(reservations.ranges.back(), std::make_pair(QStringLiteral("2025-03-18"), QStringLiteral("2025-04-30")));
    // A period change replaces the reservations watch, so the one for March is stopped when the
    // one for April opens.
    EXPECT_EQ(reservations.activeWatches(), 1);
    EXPECT_EQ(controller->dayGroups().size(), 30u);

    // Two steps, since the first leads from April back to March and the second to February.
    controller->goToPreviousPeriod();
    controller->goToPreviousPeriod();
    EXPECT_EQ(controller->activePeriodKey(), QStringLiteral("2025-02"));
    EXPECT_EQ(controller->selectedDateKey(), QStringLiteral("2025-02-01"));

    controller->goToCurrentPeriod();
    EXPECT_EQ(controller->selectedDateKey(), QStringLiteral("2025-03-05"));

    // The week of today, not of the selected day.
    controller->selectDateKey(QStringLiteral("2025-03-20"));
    ASSERT_EQ(controller->selectedDateKey(), QStringLiteral("2025-03-20"));
    controller->setPeriodType(ReportingPeriodType::Week);
    EXPECT_EQ(controller->periodType(), ReportingPeriodType::Week);
    // Compared with the resolver's own result for today, so the test does not fix on which weekday
    // a week begins.
    EXPECT_EQ(controller->activePeriod(), ReportingPeriodResolver::resolve(LocalDateTime::now(), ReportingPeriodType::Week));
    EXPECT_EQ(controller->selectedDateKey(), QStringLiteral("2025-03-05"));
    EXPECT_EQ(controller->dayGroups().size(), 7u);
    EXPECT_EQ(reservations.ranges.back(), AssemblyPlanService::weekRange(controller->activePeriod()));

    // The type already shown changes nothing.
    const size_t ranges = reservations.ranges.size();
    controller->setPeriodType(ReportingPeriodType::Week);
    EXPECT_EQ(reservations.ranges.size(), ranges);
    EXPECT_EQ(orders.watchesStarted, 1);
}

TEST_F(AssemblyPlanWatchTest, SelectingADayOutsideTheShownPeriodIsIgnored)
{
    int notified = 0;
    QObject::connect(controller.get(), &AssemblyPlanController::selectedDateKeyChanged, [&] { ++notified; });
    // One day after the shown month, one day before it, and two texts that are not dates.
    for (const char *key : {"2025-04-01", "2025-02-28", "not a key", ""})
        controller->selectDateKey(QString::fromLatin1(key));
    EXPECT_EQ(controller->selectedDateKey(), QStringLiteral("2025-03-05"));
    // Choosing the day that is already selected sends no signal either.
    controller->selectDateKey(QStringLiteral("2025-03-05"));
    EXPECT_EQ(notified, 0);
    // The last day of the month is still inside: the bounds are inclusive.
    controller->selectDateKey(QStringLiteral("2025-03-31"));
    EXPECT_EQ(controller->selectedDateKey(), QStringLiteral("2025-03-31"));
    EXPECT_EQ(notified, 1);
}

TEST_F(AssemblyPlanWatchTest, OpeningAnOrderReplacesItWithWhatTheDetailSaved)
{
    const Order planned = plannedOrder(QStringLiteral("o1"), {QStringLiteral("2025-03-04")});
    orders.firstList = std::vector<Order>{planned, plannedOrder(QStringLiteral("o2"), {QStringLiteral("2025-03-06")})};
    startWatching();

    // The fixture stands in for the detail page: it records the opening in opened and keeps the
    // controller's callback in onDetailUpdated, which the test then calls as the page would after
    // saving.
    run(controller->openOrderDetail(nullptr, planned));
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_TRUE(onDetailUpdated);
    onDetailUpdated(plannedOrder(QStringLiteral("o1"), {QStringLiteral("2025-03-10")}));
    // The order is replaced in its place in the list, so o1 is still at the front and the list
    // does not grow.
    EXPECT_EQ(controller->orders().front().plannedAssemblyDate(), AssemblyPlanDateCodec::storageUtcFromDateKey(QStringLiteral("2025-03-10")));
    EXPECT_EQ(controller->orders().size(), 2u);
    EXPECT_EQ(dayIds(QStringLiteral("2025-03-10")), QStringList{QStringLiteral("o1")});
    EXPECT_TRUE(dayIds(QStringLiteral("2025-03-04")).isEmpty());

    // An order the plan does not hold is ignored.
    onDetailUpdated(plannedOrder(QStringLiteral("o9"), {QStringLiteral("2025-03-10")}));
    EXPECT_EQ(controller->orders().size(), 2u);

    // Nobody signed in: nothing opens.
    user.reset();
    run(controller->openOrderDetail(nullptr, planned));
    EXPECT_EQ(opened.size(), 1u);
}
