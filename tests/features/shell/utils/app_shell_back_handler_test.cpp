/*
 * Checks which of several possible reactions a back press gets: nothing if the route has already
 * popped, then popping a route, then closing a pane, and last sending the app to the background.
 * The pane rule is a callback that may be absent, and the cases also fix when it may be called,
 * since asking it can itself close a pane.
 */
#include "features/shell/utils/app_shell_back_handler.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quorvalin {
namespace {

struct BackCase {
    const char *name;
    bool didPop;
    bool navigatorCanPop;
    bool multiPane;
    // What the pane rule answers, when it is there at all.
    std::optional<bool> paneClosed;
    AppShellBackHandler::Outcome expected;
    // Whether the pane rule was asked.
    bool paneAsked;
};

class AppShellBackHandlerTest : public ::testing::TestWithParam<BackCase> {};

TEST_P(AppShellBackHandlerTest, FollowsTheOrderRoutePaneBackground)
{
    const BackCase &c = GetParam();
    // Counting the calls tells apart cases with the same outcome: noPaneOpen asks once and is told
    // false, while singlePaneNeverAsksThePanes must not ask, yet both end in SentToBackground.
    int asked = 0;
    AppShellBackHandler::CompositionBack pane;
    // Without a value the function stays empty, which is how an unregistered rule looks to decide;
    // calling it would throw std::bad_function_call.
    if (c.paneClosed) {
        const bool closed = *c.paneClosed;
        pane = [&asked, closed] {
            ++asked;
            return closed;
        };
    }
    EXPECT_EQ(AppShellBackHandler::decide({c.didPop, c.navigatorCanPop, c.multiPane}, pane), c.expected);
    EXPECT_EQ(asked, c.paneAsked ? 1 : 0);
}

using Outcome = AppShellBackHandler::Outcome;

INSTANTIATE_TEST_SUITE_P(
    Cases, AppShellBackHandlerTest,
    ::testing::Values(
        BackCase{"alreadyPopped", true, true, true, true, Outcome::AlreadyHandled, false},
        BackCase{"routeBeforePane", false, true, true, true, Outcome::PopRoute, false},
        BackCase{"paneClosed", false, false, true, true, Outcome::ClosedPane, true},
        BackCase{"noPaneOpen", false, false, true, false, Outcome::SentToBackground, true},
        BackCase{"singlePaneNeverAsksThePanes", false, false, false, true, Outcome::SentToBackground, false},
        BackCase{"noPaneRuleRegistered", false, false, true, std::nullopt, Outcome::SentToBackground, false}),
    [](const ::testing::TestParamInfo<BackCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace quorvalin
