/*
 * Checks how the state flags of a month calendar cell become four colour role names, and how those
 * names become colours. The first test compares flag combinations with the expected names, the
 * second runs through the 64 combinations and resolves the named roles in the light and the dark
 * set, and the third reads the map that QML receives. The names link these steps: a non-empty one
 * must match a property of MosaroColorTokens by spelling. An empty border role stands for no
 * border.
 */
#include "features/assembly_plan/utils/assembly_plan_month_cell_style.h"

#include "common/constants/mosaro_color_tokens.h"

#include <gtest/gtest.h>

#include <QMetaProperty>

using namespace quorvalin;

namespace {

// The arguments follow the column order of the case table below. They are six plain bools, so the
// compiler cannot notice two that are swapped.
AssemblyPlanMonthCellState cellState(bool selected, bool closed, bool today, bool weekend, bool hasEntries, bool delivered)
{
    AssemblyPlanMonthCellState state;
    state.selected = selected;
    state.closed = closed;
    state.today = today;
    state.weekend = weekend;
    state.hasEntries = hasEntries;
    state.delivered = delivered;
    return state;
}

TEST(AssemblyPlanMonthCellStyleTest, TheFirstMatchingCaseOfEachTableWins)
{
    struct Case {
        const char *name;
        AssemblyPlanMonthCellState state;
        AssemblyPlanMonthCellRoles roles;
    };
    // Fill, day number and count share one precedence: selected, closed, today, weekend, plain.
    // The border has its own: closed, delivered, entries, none. So a selected closed day takes the
    // accent fill but keeps the closedDay border, and a closed day that is also delivered gets
    // closedDay, not success. For a border that comes from entries alone, selection changes accent
    // to onAccent.
    const Case cases[] = {
        // selected, closed, today, weekend, entries, delivered
        {"a plain day with entries", cellState(false, false, false, false, true, false), {"surfaceMuted", "textPrimary", "accent", "accent"}},
        {"a plain day without entries", cellState(false, false, false, false, false, false), {"surfaceMuted", "textPrimary", "accent", ""}},
        {"a day block alone", cellState(false, true, false, false, false, false), {"closedDayFill", "closedDay", "closedDay", "closedDay"}},
        {"a closed day with orders", cellState(false, true, false, false, true, false), {"closedDayFill", "closedDay", "closedDay", "closedDay"}},
        {"closed beats today and weekend", cellState(false, true, true, true, true, true), {"closedDayFill", "closedDay", "closedDay", "closedDay"}},
        {"a delivered day", cellState(false, false, false, false, true, true), {"surfaceMuted", "textPrimary", "accent", "success"}},
        {"today", cellState(false, false, true, false, true, false), {"todayFill", "todayText", "todayText", "accent"}},
        {"today beats the weekend", cellState(false, false, true, true, false, false), {"todayFill", "todayText", "todayText", ""}},
        {"a weekend day", cellState(false, false, false, true, true, false), {"weekendFill", "textMuted", "textMuted", "accent"}},
        {"selected with entries", cellState(true, false, false, false, true, false), {"accent", "onAccent", "onAccent", "onAccent"}},
        {"selected without entries", cellState(true, false, true, true, false, false), {"accent", "onAccent", "onAccent", ""}},
        {"selected keeps the closed border", cellState(true, true, false, false, true, false), {"accent", "onAccent", "onAccent", "closedDay"}},
        {"selected keeps the delivered border", cellState(true, false, false, false, true, true), {"accent", "onAccent", "onAccent", "success"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AssemblyPlanMonthCellStyle::roles(c.state), c.roles);
    }
}

TEST(AssemblyPlanMonthCellStyleTest, EveryRoleIsAColourOfBothSets)
{
    const QMetaObject &meta = MosaroColorTokens::staticMetaObject;
    // Each bit is one flag, and a non-zero mask result converts to true. For example, 34 is 32 +
    // 2, a day that is both delivered and closed.
    for (int bits = 0; bits < 64; ++bits) {
        const AssemblyPlanMonthCellRoles roles =
            AssemblyPlanMonthCellStyle::roles(cellState(bits & 1, bits & 2, bits & 4, bits & 8, bits & 16, bits & 32));
        for (const QString &role : {roles.fill, roles.dayNumber, roles.count, roles.border}) {
            // An empty role resolves to transparent and would fail the alpha checks below.
            if (role.isEmpty())
                continue;
            SCOPED_TRACE(role.toStdString());
            // indexOfProperty returns -1 for an unknown name. ASSERT leaves the test at that
            // point, because the colour checks say nothing about a role that is not a property.
            ASSERT_GE(meta.indexOfProperty(role.toLatin1().constData()), 0);
            EXPECT_NE(AssemblyPlanMonthCellStyle::tokenColor(false, role).alpha(), 0);
            EXPECT_NE(AssemblyPlanMonthCellStyle::tokenColor(true, role).alpha(), 0);
        }
    }
    // The calendar's own roles exist in both sets and differ from their neighbours.
    for (const bool isDark : {false, true}) {
        const MosaroColorTokens &tokens = MosaroColorTokens::resolve(isDark);
        EXPECT_EQ(AssemblyPlanMonthCellStyle::tokenColor(isDark, "accent"), tokens.accent());
        EXPECT_EQ(AssemblyPlanMonthCellStyle::tokenColor(isDark, "hatch"), tokens.hatch());
        EXPECT_EQ(tokens.onAccent(), QColor(Qt::white));
        EXPECT_NE(tokens.weekendFill(), tokens.surfaceMuted());
        EXPECT_NE(tokens.todayFill(), tokens.surfaceMuted());
        EXPECT_NE(tokens.todayFill(), tokens.weekendFill());
        EXPECT_NE(tokens.closedDayFill(), tokens.surfaceMuted());
        EXPECT_NE(tokens.todayText(), tokens.todayFill());
        EXPECT_NE(tokens.closedDay(), tokens.closedDayFill());
    }
    // Empty and unknown roles fall back to transparent, whose alpha is 0. That is why the loop
    // above can read alpha 0 as a role that did not resolve.
    EXPECT_EQ(AssemblyPlanMonthCellStyle::tokenColor(false, ""), QColor(Qt::transparent));
    EXPECT_EQ(AssemblyPlanMonthCellStyle::tokenColor(false, "noSuchRole"), QColor(Qt::transparent));
}

TEST(AssemblyPlanMonthCellStyleTest, QmlGetsTheColoursOfTheSet)
{
    // The first argument picks the dark set and the other six follow the order of cellState, so
    // this is a closed day with entries.
    const QVariantMap dark = AssemblyPlanMonthCellStyle::colors(true, false, true, false, false, true, false);
    const MosaroColorTokens &tokens = MosaroColorTokens::dark();
    EXPECT_EQ(dark.value("fill").value<QColor>(), tokens.closedDayFill());
    EXPECT_EQ(dark.value("dayNumber").value<QColor>(), tokens.closedDay());
    EXPECT_EQ(dark.value("count").value<QColor>(), tokens.closedDay());
    EXPECT_EQ(dark.value("border").value<QColor>(), tokens.closedDay());
    EXPECT_TRUE(dark.value("hasBorder").toBool());
    // Only the weekend flag is set. Without entries the border role is empty, which the map
    // reports as hasBorder false.
    const QVariantMap light = AssemblyPlanMonthCellStyle::colors(false, false, false, false, true, false, false);
    EXPECT_EQ(light.value("fill").value<QColor>(), MosaroColorTokens::light().weekendFill());
    EXPECT_FALSE(light.value("hasBorder").toBool());
}

} // namespace
