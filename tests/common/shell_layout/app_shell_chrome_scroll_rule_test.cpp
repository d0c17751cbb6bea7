/*
 * Checks the rule that turns one scroll notification into hiding, showing or leaving the shell
 * chrome. Small builders make the notifications, a table pairs each with its expected action, and
 * a parameterised test runs every row as a case of its own. A separate test covers reading a
 * notification from a variant map.
 */
#include "common/shell_layout/app_shell_chrome_scroll_rule.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quorvalin {
namespace {

using ShellScrollAction = AppShellChromeScrollAction;

// Covered extent E = 100 throughout: content is tall enough from a maximum extent of 236.
constexpr double kScrollRuleE = 100;

// The name becomes part of the test's name, so it must stay unique after the replacement of
// characters done at the instantiation.
struct ChromeScrollCase {
    std::string name;
    AppShellScrollNotification notification;
    ShellScrollAction expected;
};

// Sets only what the rows vary. Depth and direction keep their defaults, which stand for the
// nearest vertical view.
AppShellScrollNotification chromeScrollUpdate(double offset, double maxExtent, std::optional<double> delta, bool dragging)
{
    AppShellScrollNotification n;
    n.offset = offset;
    n.maxScrollExtent = maxExtent;
    n.delta = delta;
    n.dragging = dragging;
    return n;
}

// Works on its own copy. The two rows that use it would otherwise act: offset 4 would show and a
// delta of 10 at offset 500 would hide, so None proves that the depth or the direction was
// checked.
AppShellScrollNotification chromeScrollNested(AppShellScrollNotification n, int depth, bool vertical)
{
    n.depth = depth;
    n.vertical = vertical;
    return n;
}

std::vector<ChromeScrollCase> chromeScrollCases()
{
    // The order of the checks shows in the rows. Offset 4 shows even with a delta of 10, so the
    // top comes before the direction. At 4.1 the same delta hides nothing because 4.1 is below E.
    // The end zone is 48 long: 1000 - 952 = 48 is inside, and there an upward move counts only
    // while dragging. Beyond the end, at 1000.5, nothing happens.
    return {
        // Tall content: 136 + E exactly counts as tall.
        {"tall at exact extent hides", chromeScrollUpdate(150, 236, 4, true), ShellScrollAction::Hide},
        {"just short of extent never hides", chromeScrollUpdate(150, 235.9, 4, true), ShellScrollAction::None},
        {"offset 4 shows", chromeScrollUpdate(4, 1000, 10, true), ShellScrollAction::Show},
        {"offset just above 4 goes on", chromeScrollUpdate(4.1, 1000, 10, true), ShellScrollAction::None},
        {"overscroll at the end", chromeScrollUpdate(1000.5, 1000, -10, true), ShellScrollAction::None},
        {"end zone without drag", chromeScrollUpdate(952, 1000, -10, false), ShellScrollAction::None},
        {"just above end zone without drag", chromeScrollUpdate(951.9, 1000, -10, false), ShellScrollAction::Show},
        {"end zone while dragging", chromeScrollUpdate(990, 1000, -10, true), ShellScrollAction::Show},
        {"no delta", chromeScrollUpdate(500, 1000, std::nullopt, true), ShellScrollAction::None},
        {"delta 3 does nothing", chromeScrollUpdate(500, 1000, 3, true), ShellScrollAction::None},
        {"delta -3 does nothing", chromeScrollUpdate(500, 1000, -3, true), ShellScrollAction::None},
        {"delta above 3 hides past E", chromeScrollUpdate(100, 1000, 3.5, true), ShellScrollAction::Hide},
        {"delta above 3 before E keeps", chromeScrollUpdate(99.9, 1000, 3.5, true), ShellScrollAction::None},
        {"delta below -3 shows", chromeScrollUpdate(500, 1000, -3.5, false), ShellScrollAction::Show},
        // Short content shows only on an upward drag.
        {"short, upward drag shows", chromeScrollUpdate(50, 100, -4, true), ShellScrollAction::Show},
        {"short, upward fling keeps", chromeScrollUpdate(50, 100, -4, false), ShellScrollAction::None},
        {"short, drag of -3 keeps", chromeScrollUpdate(50, 100, -3, true), ShellScrollAction::None},
        {"short, downward drag keeps", chromeScrollUpdate(50, 100, 10, true), ShellScrollAction::None},
        {"short, at top keeps", chromeScrollUpdate(0, 100, std::nullopt, false), ShellScrollAction::None},
        // Only the nearest vertical view counts.
        {"depth 1 ignored", chromeScrollNested(chromeScrollUpdate(4, 1000, 10, true), 1, true), ShellScrollAction::None},
        {"horizontal ignored", chromeScrollNested(chromeScrollUpdate(500, 1000, 10, true), 0, false), ShellScrollAction::None},
    };
}

class AppShellChromeScrollRuleTest : public ::testing::TestWithParam<ChromeScrollCase> {};

TEST_P(AppShellChromeScrollRuleTest, Action)
{
    EXPECT_EQ(AppShellChromeScrollRule::actionFor(GetParam().notification, kScrollRuleE), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, AppShellChromeScrollRuleTest, ::testing::ValuesIn(chromeScrollCases()),
                         [](const ::testing::TestParamInfo<ChromeScrollCase> &info) {
                             // Test names may hold only letters, digits and underscores, and
                             // duplicates are refused. Other characters are replaced, not dropped,
                             // so "delta 3 does nothing" and "delta -3 does nothing" stay
                             // different: the second gets two underscores before the 3.
                             std::string name;
                             for (char ch : info.param.name)
                                 name += (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ? ch : '_';
                             return name;
                         });

TEST(AppShellScrollNotificationTest, ReadsQmlMapsWithNoneForAMissingDelta)
{
    // Whole numbers such as 900 and -4 must be read into the floating-point fields too.
    const AppShellScrollNotification update = AppShellScrollNotification::fromVariantMap(
        {{"depth", 0}, {"vertical", true}, {"offset", 120.5}, {"maxScrollExtent", 900}, {"delta", -4}, {"dragging", true}});
    EXPECT_EQ(update.offset, 120.5);
    EXPECT_EQ(update.maxScrollExtent, 900);
    ASSERT_TRUE(update.delta.has_value());
    EXPECT_EQ(*update.delta, -4);
    EXPECT_TRUE(update.dragging);

    // The delta key is present but null. It has to read as no delta, not as 0, and the keys left
    // out take their defaults.
    const AppShellScrollNotification end = AppShellScrollNotification::fromVariantMap(
        {{"offset", 10}, {"maxScrollExtent", 900}, {"delta", QVariant::fromValue(nullptr)}});
    EXPECT_EQ(end.depth, 0);
    EXPECT_TRUE(end.vertical);
    EXPECT_FALSE(end.delta.has_value());
    EXPECT_FALSE(end.dragging);
}

} // namespace
} // namespace quorvalin
