/*
 * Checks how one day's list of plan items is summed up: how many entries it has, which ones they
 * are, which block closes the day, and whether all its work is finished. Orders and placeholders
 * count as entries, while day blocks are left out of the counting and looked up separately. Three
 * small builders wrap sample orders and reservations, all on the same date, into the common item
 * type that the schedule functions take.
 */
#include "features/assembly_plan/utils/assembly_plan_day_schedule.h"

#include "support/assembly_plan_rule_samples.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

AssemblyPlanItem scheduleOrder(const char *id, bool completed = false)
{
    const Order order = test::planRuleOrder(QString::fromLatin1(id), {"2026-03-04"});
    return AssemblyPlanOrderItem{completed ? test::planRuleCompleted(order) : order};
}

AssemblyPlanItem schedulePlaceholder(const char *id, bool delivered = false)
{
    return AssemblyPlanReservationItem{test::planRuleWith(test::planRulePlaceholder(QString::fromLatin1(id), "2026-03-04"),
                                                          [delivered](AssemblyReservation::Fields &f) { f.isDelivered = delivered; })};
}

// Without a note the sample's own note stays untouched; only a non-null pointer replaces it.
AssemblyPlanItem scheduleDayBlock(const char *id, const char *note = nullptr)
{
    return AssemblyPlanReservationItem{test::planRuleWith(test::planRuleDayBlock(QString::fromLatin1(id), "2026-03-04"), [note](AssemblyReservation::Fields &f) {
        if (note)
            f.note = QString::fromLatin1(note);
    })};
}

TEST(AssemblyPlanDayScheduleTest, CountsAndEntriesLeaveDayBlocksOut)
{
    // Day blocks stand between and after the entries, so that positions in the full list differ
    // from positions among the entries.
    const std::vector<AssemblyPlanItem> items = {scheduleOrder("o-1"), scheduleDayBlock("b-1", "first"), schedulePlaceholder("r-1"),
                                                 scheduleDayBlock("b-2", "second")};
    EXPECT_EQ(AssemblyPlanDaySchedule::scheduleCount(&items), 2);
    EXPECT_EQ(AssemblyPlanDaySchedule::scheduleCount(nullptr), 0);
    const auto entries = AssemblyPlanDaySchedule::scheduleEntries(items);
    ASSERT_EQ(entries.size(), 2u);
    // Each entry pairs its position in the full list with a pointer to the caller's own element.
    // The placeholder is the second entry but keeps index 2, and the pointers hold only as long as
    // the vector is neither changed nor destroyed.
    EXPECT_EQ(entries[0].first, 0);
    EXPECT_EQ(entries[0].second, &items[0]);
    EXPECT_EQ(entries[1].first, 2);
    EXPECT_EQ(entries[1].second, &items[2]);
    // With several blocks on a day, the first in list order is chosen.
    const std::optional<AssemblyReservation> block = AssemblyPlanDaySchedule::primaryDayBlock(items);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->id(), QStringLiteral("b-1"));
    EXPECT_EQ(AssemblyPlanDaySchedule::primaryDayBlock({scheduleOrder("o-1")}), std::nullopt);
    EXPECT_TRUE(AssemblyPlanDaySchedule::scheduleEntries({}).empty());
}

TEST(AssemblyPlanDayScheduleTest, ADayIsFullyDeliveredWhenEveryEntryButDayBlocksIsFinished)
{
    struct Case {
        const char *name;
        std::vector<AssemblyPlanItem> items;
        bool delivered;
    };
    // At least one entry must remain once day blocks are set aside, so an empty day and a day with
    // only a block are not delivered. After that, a single open entry is enough to give false.
    const Case cases[] = {
        {"only a day block", {scheduleDayBlock("b-1")}, false},
        {"a completed order and a day block", {scheduleOrder("o-1", true), scheduleDayBlock("b-1")}, true},
        {"a delivered placeholder and a completed order", {schedulePlaceholder("r-1", true), scheduleOrder("o-1", true)}, true},
        {"one more open order", {schedulePlaceholder("r-1", true), scheduleOrder("o-1", true), scheduleOrder("o-2")}, false},
        {"an open placeholder", {schedulePlaceholder("r-1")}, false},
        {"nothing", {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AssemblyPlanDaySchedule::isFullyDelivered(&c.items), c.delivered);
    }
    // A null list is treated like a day without items, as it is in scheduleCount.
    EXPECT_FALSE(AssemblyPlanDaySchedule::isFullyDelivered(nullptr));
}

} // namespace
