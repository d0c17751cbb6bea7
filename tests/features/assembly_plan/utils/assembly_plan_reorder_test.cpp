/*
 * Checks how an entry is placed in a day's list by drag and drop, and how two lists are compared.
 * placeItem takes the entry, the day and a target index, and returns the new list with open
 * entries before finished ones. Results are compared by id, so orders and placeholders can be
 * mixed freely. A completed order and a delivered placeholder both count as finished.
 */
#include "features/assembly_plan/utils/assembly_plan_reorder.h"

#include "support/assembly_plan_rule_samples.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

AssemblyPlanItem reorderOrder(const char *id, bool completed = false)
{
    const Order order = test::planRuleOrder(QString::fromLatin1(id), {"2026-03-04"});
    return AssemblyPlanOrderItem{completed ? test::planRuleCompleted(order) : order};
}

AssemblyPlanItem reorderPlaceholder(const char *id, bool delivered = false)
{
    return AssemblyPlanReservationItem{test::planRuleWith(test::planRulePlaceholder(QString::fromLatin1(id), "2026-03-04"),
                                                          [delivered](AssemblyReservation::Fields &f) { f.isDelivered = delivered; })};
}

QStringList reorderIds(const std::vector<AssemblyPlanItem> &items)
{
    QStringList ids;
    for (const AssemblyPlanItem &item : items)
        ids.append(item.id());
    return ids;
}

TEST(AssemblyPlanReorderTest, PlacingTakesTheEntryOutFirstAndKeepsFinishedEntriesLast)
{
    const std::vector<AssemblyPlanItem> four = {reorderOrder("a"), reorderOrder("b"), reorderPlaceholder("c"), reorderOrder("d")};
    const std::vector<AssemblyPlanItem> withFinished = {reorderOrder("a"), reorderOrder("b"), reorderOrder("done", true),
                                                        reorderPlaceholder("delivered", true)};
    struct Case {
        const char *name;
        AssemblyPlanItem item;
        // A null pointer stands for an empty day. The others point to the local vectors above,
        // which must outlive the table.
        const std::vector<AssemblyPlanItem> *day;
        int target;
        QStringList ids;
    };
    // The target index refers to the list before the entry is taken out, so moving down shifts it
    // by one: a goes from 0 to 3, b, c, d remain, and a lands at 2. Moving up needs no shift.
    // Targets outside the list are clamped to its ends. Finished entries then go behind the open
    // ones with their relative order kept: delivered moved to the top gives delivered, a, b, done,
    // which becomes a, b, delivered, done.
    const Case cases[] = {
        {"from the top to index 3 lands at 2", four[0], &four, 3, {"b", "c", "a", "d"}},
        {"to the end", four[0], &four, 4, {"b", "c", "d", "a"}},
        {"beyond the end is the end", four[1], &four, 99, {"a", "c", "d", "b"}},
        {"below zero is the top", four[3], &four, -5, {"d", "a", "b", "c"}},
        {"upwards", four[3], &four, 1, {"a", "d", "b", "c"}},
        {"in place", four[1], &four, 1, {"a", "b", "c", "d"}},
        {"in place, one further down", four[1], &four, 2, {"a", "b", "c", "d"}},
        {"a new entry", reorderOrder("new"), &four, 2, {"a", "b", "new", "c", "d"}},
        {"a new entry into an empty day", reorderOrder("new"), nullptr, 3, {"new"}},
        {"an open entry dropped among finished ones joins the open ones", reorderOrder("new"), &withFinished, 4,
         {"a", "b", "new", "done", "delivered"}},
        {"a finished entry moved to the top stays after the open ones", withFinished[3], &withFinished, 0,
         {"a", "b", "delivered", "done"}},
    };
    const std::vector<AssemblyPlanItem> empty;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<AssemblyPlanItem> &day = c.day ? *c.day : empty;
        EXPECT_EQ(reorderIds(AssemblyPlanReorder::placeItem(c.item, day, c.target)), c.ids);
    }
}

// Only ids and their positions count: a completed order equals an open one, and an order equals a
// placeholder with the same id. Lists of different length differ, even when one begins with the
// other.
TEST(AssemblyPlanReorderTest, SameOrderComparesIdsPositionByPosition)
{
    const std::vector<AssemblyPlanItem> ab = {reorderOrder("a"), reorderPlaceholder("b")};
    EXPECT_TRUE(AssemblyPlanReorder::sameOrder(ab, {reorderOrder("a", true), reorderOrder("b")}));
    EXPECT_FALSE(AssemblyPlanReorder::sameOrder(ab, {reorderPlaceholder("b"), reorderOrder("a")}));
    EXPECT_FALSE(AssemblyPlanReorder::sameOrder(ab, {reorderOrder("a")}));
    EXPECT_FALSE(AssemblyPlanReorder::sameOrder({reorderOrder("a")}, ab));
    EXPECT_TRUE(AssemblyPlanReorder::sameOrder({}, {}));
}

} // namespace
