#include "features/settings/utils/settings_sub_page_rules.h"

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

using Rules = SettingsSubPageRules;

TEST(SettingsSubPageRules, WhenTheGuardAnswersThePanesLeaveRequests)
{
    struct Case {
        const char *name;
        bool registerWhenFirstRoute, firstRoute, navigatorCanPop, paneSelected, registers;
    };
    const Case cases[]{
        {"pane content", false, true, false, true, true},
        {"pushed page while a pane is open", false, false, true, true, false},
        {"first route without a pane", false, true, false, false, false},
        {"detail pane asking as first route", true, true, true, false, true},
        {"detail pane pushed above", true, false, true, true, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Rules::guardRegisters(c.registerWhenFirstRoute, c.firstRoute, c.navigatorCanPop, c.paneSelected), c.registers) << c.name;
}

TEST(SettingsSubPageRules, BackActionAndBackButton)
{
    struct Case {
        const char *name;
        bool hasOwnBack, inParametersSubPagePane, phoneChrome, firstRoute, paneSelected;
        Rules::BackAction action;
        bool showsBack;
    };
    const Case cases[]{
        {"own back wins", true, true, false, true, true, Rules::OwnBack, true},
        {"parameters sub-page pane", false, true, false, true, true, Rules::CloseParametersSubPage, true},
        {"pane root asks the pane's guard", false, false, false, true, true, Rules::RequestPaneLeave, true},
        {"pushed page", false, false, false, false, true, Rules::GuardedPop, true},
        {"first route without a pane shows no back", false, false, false, true, false, Rules::GuardedPop, false},
        {"phone chrome is never a pane root", false, false, true, true, true, Rules::GuardedPop, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const bool paneRoot = Rules::isPaneRoot(c.phoneChrome, c.firstRoute, c.paneSelected);
        EXPECT_EQ(Rules::backActionOf(c.hasOwnBack, c.inParametersSubPagePane, paneRoot), c.action);
        EXPECT_EQ(Rules::showsBackButton(c.firstRoute, c.phoneChrome, c.hasOwnBack, paneRoot), c.showsBack);
    }
}

} // namespace
} // namespace quorvalin
