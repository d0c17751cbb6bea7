/*
 * Checks which colour names a month calendar cell gets for a given mix of day states. Each row of
 * one table pairs six flags with the four expected names, and a single loop passes the flags to
 * rolesFor and compares the result field by field. The rows that set several flags at once matter
 * most, since they fix which state wins.
 */
#include "features/assembly_plan/pages/assembly_plan_month_cell_style.h"

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

using Inputs = AssemblyPlanMonthCellStyle::Inputs;

struct CellCase {
    const char *name;
    Inputs inputs;
    const char *fill;
    const char *dayText;
    const char *countText;
    const char *border;
};

// The six flags are adjacent bools, so a swapped pair still compiles. Their order has to match the
// column header above the table.
Inputs make(bool selected, bool closed, bool today, bool weekend, bool hasEntries, bool delivered)
{
    Inputs inputs;
    inputs.selected = selected;
    inputs.closed = closed;
    inputs.today = today;
    inputs.weekend = weekend;
    inputs.hasEntries = hasEntries;
    inputs.delivered = delivered;
    return inputs;
}

// Fill and both text colours follow selected, then closed, then today, then weekend. The border
// has its own order: closed, delivered, then entries. So the selected, closed day of today with
// entries gets the "accent" fill but the "closedDay" border, and a selected delivered day keeps
// "success" where plain entries would give "white".
TEST(AssemblyPlanMonthCellStyleTest, eachColourTakesTheFirstMatchingCase)
{
    //                                 selected closed today weekend entries delivered
    const CellCase cases[] = {
        {"plain day without entries", make(false, false, false, false, false, false), "softFill", "textPrimary", "accent", ""},
        {"plain day with entries", make(false, false, false, false, true, false), "softFill", "textPrimary", "accent", "accent"},
        {"weekend", make(false, false, false, true, false, false), "weekendFill", "textMuted", "textMuted", ""},
        {"today on a weekend", make(false, false, true, true, true, false), "todayFill", "todayText", "todayText", "accent"},
        {"closed today", make(false, true, true, false, false, false), "closedDayFill", "closedDay", "closedDay", "closedDay"},
        {"closed with two orders", make(false, true, false, false, true, false), "closedDayFill", "closedDay", "closedDay", "closedDay"},
        {"closed and delivered", make(false, true, false, false, true, true), "closedDayFill", "closedDay", "closedDay", "closedDay"},
        {"delivered", make(false, false, false, false, true, true), "softFill", "textPrimary", "accent", "success"},
        {"selected with entries", make(true, false, false, false, true, false), "accent", "white", "white", "white"},
        {"selected without entries", make(true, false, false, false, false, false), "accent", "white", "white", ""},
        {"selected closed today", make(true, true, true, true, true, false), "accent", "white", "white", "closedDay"},
        {"selected delivered", make(true, false, false, false, true, true), "accent", "white", "white", "success"},
    };
    for (const CellCase &c : cases) {
        const AssemblyPlanMonthCellStyle::Roles roles = AssemblyPlanMonthCellStyle::rolesFor(c.inputs);
        // EXPECT rather than ASSERT lets the remaining fields and rows run after a mismatch, and
        // the row name tells which case failed.
        EXPECT_EQ(roles.fill, QString::fromLatin1(c.fill)) << c.name;
        EXPECT_EQ(roles.dayText, QString::fromLatin1(c.dayText)) << c.name;
        EXPECT_EQ(roles.countText, QString::fromLatin1(c.countText)) << c.name;
        EXPECT_EQ(roles.border, QString::fromLatin1(c.border)) << c.name;
    }
}

} // namespace
} // namespace quorvalin
