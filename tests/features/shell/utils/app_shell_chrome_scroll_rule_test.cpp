/*
 * Checks the rule that turns a scroll notification into hiding, showing or leaving alone the
 * shell's chrome. The table holds pairs of values on either side of each limit, with the covered
 * extent fixed, so a changed limit or comparison breaks a named case. A separate test covers how a
 * notification is built from the map that QML passes, including fields that are left out.
 */
#include "features/shell/utils/app_shell_chrome_scroll_rule.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quorvalin {
namespace {

using Action = AppShellChromeScrollAction;

// Covered extent E = 100 throughout: content is tall enough from a maximum extent of 236.
constexpr double kScrollRuleE = 100;

struct ChromeScrollCase {
    std::string name;
    AppShellScrollNotification notification;
    Action expected;
};

// Leaves depth and vertical at the struct's own defaults, which the rule has to accept as the
// nearest vertical view for the other cases to get past that check.
AppShellScrollNotification scrollUpdate(double offset, double maxExtent, std::optional<double> delta, bool dragging)
{
    AppShellScrollNotification n;
    n.offset = offset;
    n.maxScrollExtent = maxExtent;
    n.delta = delta;
    n.dragging = dragging;
    return n;
}

// Works on its own copy and changes just the two fields that decide whether the view counts. The
// inputs it is given would otherwise lead to Show at offset 4 and to Hide at offset 500.
AppShellScrollNotification nested(AppShellScrollNotification n, int depth, bool vertical)
{
    n.depth = depth;
    n.vertical = vertical;
    return n;
}

// Several rows also fix the order of the checks. Short content at offset 0 gives None, so
// shortness is decided before the top rule; offset 4 shows despite a downward delta of 10, so the
// top rule precedes direction; offset 1000.5 of 1000 gives None even during a drag, so overscroll
// precedes the upward rule.
std::vector<ChromeScrollCase> chromeScrollCases()
{
    // The end zone is the last 48 of the extent: with a maximum of 1000 it starts at 952, where an
    // upward move counts only while dragging, and 951.9 is already outside. Deltas of exactly 3
    // and -3 do nothing, while an offset equal to the covered extent is enough to hide.
    return {
        // Tall content: 136 + E exactly counts as tall.
        {"tall at exact extent hides", scrollUpdate(150, 236, 4, true), Action::Hide},
        {"just short of extent never hides", scrollUpdate(150, 235.9, 4, true), Action::None},
        {"offset 4 shows", scrollUpdate(4, 1000, 10, true), Action::Show},
        {"offset just above 4 goes on", scrollUpdate(4.1, 1000, 10, true), Action::None},
        {"overscroll at the end", scrollUpdate(1000.5, 1000, -10, true), Action::None},
        {"end zone without drag", scrollUpdate(952, 1000, -10, false), Action::None},
        {"just above end zone without drag", scrollUpdate(951.9, 1000, -10, false), Action::Show},
        {"end zone while dragging", scrollUpdate(990, 1000, -10, true), Action::Show},
        {"no delta", scrollUpdate(500, 1000, std::nullopt, true), Action::None},
        {"delta 3 does nothing", scrollUpdate(500, 1000, 3, true), Action::None},
        {"delta -3 does nothing", scrollUpdate(500, 1000, -3, true), Action::None},
        {"delta above 3 hides past E", scrollUpdate(100, 1000, 3.5, true), Action::Hide},
        {"delta above 3 before E keeps", scrollUpdate(99.9, 1000, 3.5, true), Action::None},
        {"delta below -3 shows", scrollUpdate(500, 1000, -3.5, false), Action::Show},
        // Short content shows only on an upward drag.
        {"short, upward drag shows", scrollUpdate(50, 100, -4, true), Action::Show},
        {"short, upward fling keeps", scrollUpdate(50, 100, -4, false), Action::None},
        {"short, drag of -3 keeps", scrollUpdate(50, 100, -3, true), Action::None},
        {"short, downward drag keeps", scrollUpdate(50, 100, 10, true), Action::None},
        {"short, at top keeps", scrollUpdate(0, 100, std::nullopt, false), Action::None},
        // Only the nearest vertical view counts.
        {"depth 1 ignored", nested(scrollUpdate(4, 1000, 10, true), 1, true), Action::None},
        {"horizontal ignored", nested(scrollUpdate(500, 1000, 10, true), 0, false), Action::None},
    };
}

class AppShellChromeScrollRuleTest : public ::testing::TestWithParam<ChromeScrollCase> {};

TEST_P(AppShellChromeScrollRuleTest, Action)
{
    EXPECT_EQ(AppShellChromeScrollRule::actionFor(GetParam().notification, kScrollRuleE), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, AppShellChromeScrollRuleTest, ::testing::ValuesIn(chromeScrollCases()),
                         [](const ::testing::TestParamInfo<ChromeScrollCase> &info) {
                             std::string name;
                             // Each replaced character leaves its own underscore, which keeps
                             // "delta 3 does nothing" and "delta -3 does nothing" apart as delta_3
                             // and delta__3.
                             for (char ch : info.param.name)
                                 name += (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ? ch : '_';
                             return name;
                         });

TEST(AppShellScrollNotificationTest, ReadsQmlMapsWithNoneForAMissingDelta)
{
    const AppShellScrollNotification update = AppShellScrollNotification::fromVariantMap(
        {{"depth", 0}, {"vertical", true}, {"offset", 120.5}, {"maxScrollExtent", 900}, {"delta", -4}, {"dragging", true}});
    EXPECT_EQ(update.offset, 120.5);
    EXPECT_EQ(update.maxScrollExtent, 900);
    // An assertion, because the next check dereferences the optional.
    ASSERT_TRUE(update.delta.has_value());
    EXPECT_EQ(*update.delta, -4);
    EXPECT_TRUE(update.dragging);

    // The delta is present but holds null, and must read as no delta rather than as 0. Depth,
    // vertical and dragging are left out to check their fallbacks: 0, true and false.
    const AppShellScrollNotification end = AppShellScrollNotification::fromVariantMap(
        {{"offset", 10}, {"maxScrollExtent", 900}, {"delta", QVariant::fromValue(nullptr)}});
    EXPECT_EQ(end.depth, 0);
    EXPECT_TRUE(end.vertical);
    EXPECT_FALSE(end.delta.has_value());
    EXPECT_FALSE(end.dragging);
}

} // namespace
} // namespace quorvalin
