/*
 * Checks whether a pane's chrome is visible after a scroll notification. Each case passes one
 * notification, two switches and the previous flag to a function that returns the new flag, so the
 * rule needs no scroll view.
 */
#include "common/mosaro/mosaro_pane_chrome_rule.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvalin {
namespace {

struct PaneChromeCase {
    const char *name;
    AppShellScrollNotification notification;
    bool settingOn;
    bool hidingSupported;
    // Also the answer when the rule has nothing to say, so such cases start from the value that a
    // wrong decision would change.
    bool visibleBefore;
    bool expected;
};

// A positive delta scrolls down, a negative one up. Depth 0 is the pane's own view, and a higher
// depth is a view nested in it.
AppShellScrollNotification paneChromeScroll(double offset, double maxExtent, std::optional<double> delta, int depth = 0)
{
    AppShellScrollNotification n;
    n.depth = depth;
    n.offset = offset;
    n.maxScrollExtent = maxExtent;
    n.delta = delta;
    n.dragging = true;
    return n;
}

// The order of the checks matters: a nested view is ignored even with the setting off, so the flag
// stays false where the same scroll at depth 0 would show the chrome. Near the top it shows even
// while scrolling down, as at offset 4 with a delta of 10.
TEST(MosaroPaneChromeRuleTest, ThePaneFlag)
{
    // The chrome covers 100; content counts as tall from a maximum extent of 100 (no extra 136).
    const double covered = 100;
    const std::vector<PaneChromeCase> cases = {
        {"tall enough at exactly the covered extent", paneChromeScroll(100, 100, 10), true, true, true, false},
        {"one short of the covered extent stays", paneChromeScroll(99, 99, 10), true, true, true, true},
        {"scrolling up shows", paneChromeScroll(150, 400, -10), true, true, false, true},
        {"a small step leaves it", paneChromeScroll(150, 400, 2), true, true, false, false},
        {"near the top shows", paneChromeScroll(4, 400, 10), true, true, false, true},
        {"nested views are ignored", paneChromeScroll(150, 400, -10, 1), true, true, false, false},
        {"nested views are ignored with the setting off", paneChromeScroll(150, 400, 10, 1), false, true, false, false},
        {"setting off shows", paneChromeScroll(150, 400, 10), false, true, false, true},
        {"hiding unsupported shows", paneChromeScroll(150, 400, 10), true, false, false, true},
    };
    for (const PaneChromeCase &c : cases)
        EXPECT_EQ(MosaroPaneChromeRule::visibleAfter(c.notification, covered, c.settingOn, c.hidingSupported, c.visibleBefore),
                  c.expected)
            << c.name;
}

} // namespace
} // namespace quorvalin
