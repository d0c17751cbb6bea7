/*
 * Checks how orders and reservations are spread over the days of a reporting period and sorted
 * within each day. Each test builds samples, runs them through buildWeekGroups, and compares the
 * ids found on a day, so one comparison covers both membership and order. The rules covered are
 * which days an entry shows on, when a linked order replaces its placeholder, how finished entries
 * sink to the end, and which time decides the sorting. Two helpers behind that sorting, sortTimeOf
 * and isFinished, are also tested directly. The last test feeds in unreadable date keys, which
 * must be skipped and logged without stopping the grouping.
 */
#include "features/assembly_plan/utils/assembly_plan_grouping.h"

#include "features/reporting/models/reporting_period_resolver.h"
#include "support/assembly_plan_rule_samples.h"
#include "support/debug_log_capture.h"
#include "support/offer_record_samples.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// Monday 2 March to Sunday 8 March 2026.
ReportingPeriod groupingWeek()
{
    return ReportingPeriodResolver::resolve(LocalDateTime(2026, 3, 4, 9, 0, 0, 0, 0, true), ReportingPeriodType::Week);
}

// Keeps the order of the group's items, so comparing the result with a list also checks the
// sorting.
QStringList groupingIds(const AssemblyPlanDayGroup &group)
{
    QStringList ids;
    for (const AssemblyPlanItem &item : group.items)
        ids.append(item.id());
    return ids;
}

// Returns a reference into the given vector, which must therefore outlive the result. If no group
// matches, the failure is recorded without ending the test, and the static empty group gives the
// caller something valid to refer to.
const AssemblyPlanDayGroup &groupingDay(const std::vector<AssemblyPlanDayGroup> &groups, const char *key)
{
    for (const AssemblyPlanDayGroup &group : groups) {
        if (group.dateKey == QLatin1String(key))
            return group;
    }
    static const AssemblyPlanDayGroup none;
    ADD_FAILURE() << "no group for " << key;
    return none;
}

// Changes a copy of the fields and builds a new order from it, so the order passed in stays as it
// was.
Order groupingCancelled(const Order &order)
{
    Order::Fields f = order.fields();
    f.status = OrderStatus::cancelled;
    return Order(std::move(f));
}

TEST(AssemblyPlanGroupingTest, EveryShownDayGetsAGroupInDayOrder)
{
    // With no orders and no reservations the days still come out, one empty group each, so a
    // caller can rely on a group for every day of the period.
    const std::vector<AssemblyPlanDayGroup> groups = AssemblyPlanGrouping::buildWeekGroups(groupingWeek(), {}, {});
    ASSERT_EQ(groups.size(), 7u);
    const char *const keys[] = {"2026-03-02", "2026-03-03", "2026-03-04", "2026-03-05", "2026-03-06", "2026-03-07", "2026-03-08"};
    for (std::size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(groups[i].dateKey, QString::fromLatin1(keys[i]));
        EXPECT_TRUE(groups[i].items.empty());
        EXPECT_FALSE(groups[i].hasDayBlock);
    }
    // Despite its name the function follows the length of the period it is given: March yields 31
    // groups.
    const ReportingPeriod march = ReportingPeriodResolver::resolve(LocalDateTime(2026, 3, 4, 9, 0, 0, 0, 0, true), ReportingPeriodType::Month);
    EXPECT_EQ(AssemblyPlanGrouping::buildWeekGroups(march, {}, {}).size(), 31u);
}

TEST(AssemblyPlanGroupingTest, EntriesLandOnTheShownDaysTheyOccupy)
{
    // "o-spread" starts on 1 March, the day before the week, and shows only on its two days inside
    // it. "o-gaps" must not fill 5 March between its two days. The last two have no planned day,
    // or one just past the week, and so appear nowhere.
    const std::vector<Order> orders = {
        test::planRuleOrder("o-spread", {"2026-03-01", "2026-03-02", "2026-03-03"}, test::planClock(10)),
        test::planRuleOrder("o-gaps", {"2026-03-04", "2026-03-06"}, test::planClock(10)),
        groupingCancelled(test::planRuleOrder("o-cancelled", {"2026-03-04"}, test::planClock(9))),
        test::planRuleOrder("o-unplanned", {}, test::planClock(9)),
        test::planRuleOrder("o-next-week", {"2026-03-09"}, test::planClock(9)),
    };
    // The placeholder runs on to Monday 9 March and is cut off after Sunday, while the day block
    // becomes an item of its own day.
    const std::vector<AssemblyReservation> reservations = {
        test::planRulePlaceholder("r-free", "2026-03-07", {"2026-03-07", "2026-03-08", "2026-03-09"}, test::planClock(9)),
        test::planRuleDayBlock("b-closed", "2026-03-05", test::planClock(9)),
    };
    const std::vector<AssemblyPlanDayGroup> groups = AssemblyPlanGrouping::buildWeekGroups(groupingWeek(), orders, reservations);
    EXPECT_EQ(groupingIds(groupingDay(groups, "2026-03-02")), QStringList({"o-spread"}));
    EXPECT_EQ(groupingIds(groupingDay(groups, "2026-03-03")), QStringList({"o-spread"}));
    // A cancelled order is shown on no day.
    EXPECT_EQ(groupingIds(groupingDay(groups, "2026-03-04")), QStringList({"o-gaps"}));
    EXPECT_EQ(groupingIds(groupingDay(groups, "2026-03-05")), QStringList({"b-closed"}));
    EXPECT_EQ(groupingIds(groupingDay(groups, "2026-03-06")), QStringList({"o-gaps"}));
    EXPECT_EQ(groupingIds(groupingDay(groups, "2026-03-07")), QStringList({"r-free"}));
    EXPECT_EQ(groupingIds(groupingDay(groups, "2026-03-08")), QStringList({"r-free"}));
    // The flag is set for the blocked day alone; placeholders and orders do not raise it.
    for (const AssemblyPlanDayGroup &group : groups)
        EXPECT_EQ(group.hasDayBlock, group.dateKey == QLatin1String("2026-03-05")) << group.dateKey.toStdString();
    // An item carries the whole order or reservation, not just its id, so it must equal the source
    // record.
    const AssemblyPlanItem &orderEntry = groupingDay(groups, "2026-03-02").items.front();
    EXPECT_TRUE(orderEntry.isOrder());
    EXPECT_EQ(orderEntry.order(), orders[0]);
    const AssemblyPlanItem &blockEntry = groupingDay(groups, "2026-03-05").items.front();
    EXPECT_TRUE(blockEntry.isDayBlock());
    EXPECT_EQ(blockEntry.reservation(), reservations[1]);
}

// The replacement is decided day by day. "r-linked" occupies 2 to 4 March and its order only 2 and
// 3 March, so the order stands in for it on those two days and the placeholder shows again on the
// 4th.
TEST(AssemblyPlanGroupingTest, ALinkedOrderStandsForItsPlaceholderOnlyWhereItShows)
{
    const std::vector<Order> orders = {
        test::planRuleOrder("o-linked", {"2026-03-02", "2026-03-03"}, test::planClock(10)),
        groupingCancelled(test::planRuleOrder("o-cancelled", {"2026-03-05"}, test::planClock(10))),
    };
    // Builds the change that sets a reservation's order id. The inner function keeps the bare
    // pointer, which is fine for the string literals passed here because they live as long as the
    // program.
    const auto linkedTo = [](const char *orderId) {
        return [orderId](AssemblyReservation::Fields &f) { f.orderId = QString::fromLatin1(orderId); };
    };
    const std::vector<AssemblyReservation> reservations = {
        test::planRuleWith(test::planRulePlaceholder("r-linked", "2026-03-02", {"2026-03-02", "2026-03-03", "2026-03-04"}, test::planClock(9)),
                           linkedTo("o-linked")),
        // The linked order is cancelled and shows nowhere: its placeholder shows.
        test::planRuleWith(test::planRulePlaceholder("r-cancelled-link", "2026-03-05", {}, test::planClock(9)), linkedTo("o-cancelled")),
        // A link to an order that is not loaded.
        test::planRuleWith(test::planRulePlaceholder("r-unknown-link", "2026-03-02", {}, test::planClock(11)), linkedTo("o-elsewhere")),
    };
    const std::vector<AssemblyPlanDayGroup> groups = AssemblyPlanGrouping::buildWeekGroups(groupingWeek(), orders, reservations);
    // The placeholder linked to an order that is not in the list stays visible, and follows
    // "o-linked" because its time is 11:00 against 10:00.
    EXPECT_EQ(groupingIds(groupingDay(groups, "2026-03-02")), QStringList({"o-linked", "r-unknown-link"}));
    EXPECT_EQ(groupingIds(groupingDay(groups, "2026-03-03")), QStringList({"o-linked"}));
    EXPECT_EQ(groupingIds(groupingDay(groups, "2026-03-04")), QStringList({"r-linked"}));
    EXPECT_EQ(groupingIds(groupingDay(groups, "2026-03-05")), QStringList({"r-cancelled-link"}));
}

// Three keys decide the order within a day: open before finished, then the earlier sort time, then
// the id. Each case puts its input in an order that differs from the expected one or mixes kinds,
// so that one of these keys has to do the work.
TEST(AssemblyPlanGroupingTest, OpenEntriesComeFirstThenSortTimeThenId)
{
    struct Case {
        const char *name;
        std::vector<Order> orders;
        std::vector<AssemblyReservation> reservations;
        QStringList ids;
    };
    // At 9:00 this is the earliest entry wherever it is used, and yet it comes last because it is
    // finished.
    const AssemblyReservation delivered = test::planRuleWith(test::planRulePlaceholder("r-delivered", "2026-03-04", {}, test::planClock(9)),
                                                             [](AssemblyReservation::Fields &f) { f.isDelivered = true; });
    // Marked delivered but still counted as open, so at 12:00 it must come before the delivered
    // placeholder of 9:00.
    const AssemblyReservation deliveredBlock = test::planRuleWith(test::planRuleDayBlock("b-delivered", "2026-03-04", test::planClock(12)),
                                                                  [](AssemblyReservation::Fields &f) { f.isDelivered = true; });
    // In the tie at 10:00 the ids alone decide, c before k before m, which puts the placeholder
    // between the two orders. In the last case the times are one millisecond apart and the input
    // is reversed, so comparing whole seconds would fall back on nothing but the ids.
    const Case cases[] = {
        {"an open order, a delivered placeholder and an open day block",
         {test::planRuleOrder("o-open", {"2026-03-04"}, test::planClock(10))},
         {delivered, test::planRuleDayBlock("b-open", "2026-03-04", test::planClock(11))},
         {"o-open", "b-open", "r-delivered"}},
        {"a completed order goes after a later open one",
         {test::planRuleCompleted(test::planRuleOrder("o-done", {"2026-03-04"}, test::planClock(8))),
          test::planRuleOrder("o-open", {"2026-03-04"}, test::planClock(12))},
         {},
         {"o-open", "o-done"}},
        {"a day block is never finished, even marked delivered",
         {test::planRuleOrder("o-open", {"2026-03-04"}, test::planClock(10))},
         {deliveredBlock, delivered},
         {"o-open", "b-delivered", "r-delivered"}},
        {"equal sort times order by id, whatever the kind",
         {test::planRuleOrder("m-order", {"2026-03-04"}, test::planClock(10)), test::planRuleOrder("c-order", {"2026-03-04"}, test::planClock(10))},
         {test::planRulePlaceholder("k-placeholder", "2026-03-04", {}, test::planClock(10))},
         {"c-order", "k-placeholder", "m-order"}},
        {"milliseconds count",
         {test::planRuleOrder("o-late", {"2026-03-04"}, test::planClock(10, 0, 2)), test::planRuleOrder("o-early", {"2026-03-04"}, test::planClock(10, 0, 1))},
         {},
         {"o-early", "o-late"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<AssemblyPlanDayGroup> groups = AssemblyPlanGrouping::buildWeekGroups(groupingWeek(), c.orders, c.reservations);
        EXPECT_EQ(groupingIds(groupingDay(groups, "2026-03-04")), c.ids);
    }
}

TEST(AssemblyPlanGroupingTest, SortTimesFallBackAndCompareAsInstants)
{
    // A fixed device zone makes the local value below differ from UTC by a known five hours, as
    // New York is on standard time on 4 March.
    const test::ScopedLocalTimeZone zone("America/New_York");
    // These records are built without a sort time, so another field has to supply it:
    // plannedAssemblyDateAssignedAt for this order, createdAt for the next one and for
    // "r-unsorted".
    Order::Fields assigned = test::planRuleOrder("o-assigned", {"2026-03-04"}).fields();
    assigned.plannedAssemblyDateAssignedAt = test::planClock(11);
    Order::Fields created = test::planRuleOrder("o-created", {"2026-03-04"}).fields();
    created.createdAt = test::planClock(7);
    // A local value of this device: 05:30 in New York is 10:30 UTC.
    const Order local = test::planRuleOrder("o-local", {"2026-03-04"}, test::planClock(10, 30).toLocal());
    const AssemblyReservation placeholder = test::planRulePlaceholder("r-sorted", "2026-03-04", {}, test::planClock(10));
    AssemblyReservation::Fields unsorted = test::planRulePlaceholder("r-unsorted", "2026-03-04").fields();
    unsorted.createdAt = test::planClock(12);

    EXPECT_EQ(AssemblyPlanGrouping::sortTimeOf(AssemblyPlanOrderItem{Order(assigned)}), test::planClock(11));
    EXPECT_EQ(AssemblyPlanGrouping::sortTimeOf(AssemblyPlanOrderItem{Order(created)}), test::planClock(7));
    // A reservation that has its own sort time uses it; the one below without it falls back on its
    // creation time.
    EXPECT_EQ(AssemblyPlanGrouping::sortTimeOf(AssemblyPlanReservationItem{placeholder}), test::planClock(10));
    EXPECT_EQ(AssemblyPlanGrouping::sortTimeOf(AssemblyPlanReservationItem{AssemblyReservation(unsorted)}), test::planClock(12));

    const std::vector<AssemblyPlanDayGroup> groups = AssemblyPlanGrouping::buildWeekGroups(
        groupingWeek(), {Order(assigned), local, Order(created)}, {AssemblyReservation(unsorted), placeholder});
    // In UTC the times run 7:00, 10:00, 10:30, 11:00 and 12:00. Compared by its clock fields,
    // "o-local" would read 05:30 and wrongly come first.
    EXPECT_EQ(groupingIds(groupingDay(groups, "2026-03-04")), QStringList({"o-created", "r-sorted", "o-local", "o-assigned", "r-unsorted"}));
}

// An order is finished when completed and a placeholder when delivered. A day block stays open
// even with the delivered flag set, which is what keeps it ahead of finished entries in the
// sorting.
TEST(AssemblyPlanGroupingTest, FinishedEntries)
{
    const Order open = test::planRuleOrder("o-open", {"2026-03-04"});
    const AssemblyReservation placeholder = test::planRulePlaceholder("r-1", "2026-03-04");
    const auto delivered = [](AssemblyReservation::Fields &f) { f.isDelivered = true; };
    EXPECT_FALSE(AssemblyPlanGrouping::isFinished(AssemblyPlanOrderItem{open}));
    EXPECT_TRUE(AssemblyPlanGrouping::isFinished(AssemblyPlanOrderItem{test::planRuleCompleted(open)}));
    EXPECT_FALSE(AssemblyPlanGrouping::isFinished(AssemblyPlanReservationItem{placeholder}));
    EXPECT_TRUE(AssemblyPlanGrouping::isFinished(AssemblyPlanReservationItem{test::planRuleWith(placeholder, delivered)}));
    EXPECT_FALSE(AssemblyPlanGrouping::isFinished(AssemblyPlanReservationItem{test::planRuleWith(test::planRuleDayBlock("b-1", "2026-03-04"), delivered)}));
}

TEST(AssemblyPlanGroupingTest, KeysThatAreNoDatesShowOnNoDayAndAreLogged)
{
    // Unreadable keys are dropped one by one, so the good first key still places the order. The
    // reading is stricter than in the date codec, which accepts spaces around the parts: here the
    // leading space is enough to keep the order off 5 March.
    const std::vector<Order> orders = {test::planRuleOrder("o-bad-key", {"2026-03-03", "2026/03/04", " 2026-03-05"}, test::planClock(9))};
    // A placeholder whose only date is unreadable shows nowhere. The second one keeps 6 March and
    // loses just "2026-3-7", which lacks the padding.
    const std::vector<AssemblyReservation> reservations = {
        test::planRulePlaceholder("r-bad-anchor", "someday"),
        test::planRulePlaceholder("r-bad-key", "2026-03-06", {"2026-03-06", "2026-3-7"}),
    };
    // The capture has to exist before the grouping runs, since its lines are read afterwards.
    test::DebugLogCapture log;
    // Declared outside the macro below so that the result assigned there can still be checked
    // after it.
    std::vector<AssemblyPlanDayGroup> groups;
    EXPECT_NO_THROW(groups = AssemblyPlanGrouping::buildWeekGroups(groupingWeek(), orders, reservations));
    ASSERT_EQ(groups.size(), 7u);
    EXPECT_EQ(groupingIds(groupingDay(groups, "2026-03-03")), QStringList({"o-bad-key"}));
    EXPECT_TRUE(groupingDay(groups, "2026-03-04").items.empty());
    EXPECT_TRUE(groupingDay(groups, "2026-03-05").items.empty());
    EXPECT_EQ(groupingIds(groupingDay(groups, "2026-03-06")), QStringList({"r-bad-key"}));
    EXPECT_TRUE(groupingDay(groups, "2026-03-07").items.empty());
    // The lines are joined because only the presence of each faulty record's id matters, not the
    // wording or the number of messages.
    const QString lines = log.lines().join(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("o-bad-key"))) << lines.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("r-bad-anchor"))) << lines.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("r-bad-key"))) << lines.toStdString();
    // Good keys outside the shown days are no fault.
    log.clear();
    // The log was emptied just before, so a line found now could only come from this call. 1 April
    // is a readable key that merely lies outside the week, and must not be reported.
    AssemblyPlanGrouping::buildWeekGroups(groupingWeek(), {test::planRuleOrder("o-later", {"2026-04-01"})}, {});
    EXPECT_TRUE(log.lines().isEmpty());
}

} // namespace
