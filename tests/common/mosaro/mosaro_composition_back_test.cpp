/*
 * Checks which pane a back request closes, and when it falls through to the route. The tests hand
 * MosaroCompositionBack small callbacks that work on local fakes, ask it to go back, then compare
 * both the answer and what the fakes were left with or recorded. The callbacks hold references to
 * test locals, so they may run only while those locals live. The table tests build a new object
 * for each case, so no rule or pane state carries over.
 */
#include "common/mosaro/mosaro_composition_back.h"

#include "features/shell/models/app_shell_tab.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

namespace quorvalin {
namespace {

// A list controller with a stack of open panes, as the offers and orders lists keep them.
struct FakePaneStack {
    // The last entry is the top pane, the one that pop() takes.
    QStringList open;
    bool pop()
    {
        // QList::removeLast() needs a non-empty list, so an empty stack answers false, which is
        // also how the caller learns that nothing closed.
        if (open.isEmpty())
            return false;
        open.removeLast();
        return true;
    }
};

// The settings composition: which pane is selected, a users editor, a parameters sub-page.
struct FakeSettingsPanes {
    bool usersEditorOpen = false;
    bool parametersSubPageOpen = false;
    bool paneOpen = false;
    // Names of the callbacks in the order they ran, so a case can check which ones were reached
    // and not only the final answer.
    QStringList calls;

    // The lambdas capture this, so the fake must neither move nor go away while the returned rule
    // can still be called.
    MosaroCompositionBack::SettingsPaneBack rule()
    {
        // The callbacks are matched by position: is the users editor open, ask it to leave, pop
        // the parameters sub-page, pop the pane. The leave request only logs and keeps
        // usersEditorOpen set, as a guard may still refuse.
        return {
            [this] { return usersEditorOpen; },
            [this] { calls << QStringLiteral("requestLeave"); },
            [this] {
                // Logged before the answer is known, so an attempt that closes nothing still
                // appears in calls.
                calls << QStringLiteral("popParametersSubPage");
                // std::exchange clears the flag and returns its old value: an open sub-page
                // answers true once and false after that.
                return std::exchange(parametersSubPageOpen, false);
            },
            [this] {
                calls << QStringLiteral("popCompositionPane");
                return std::exchange(paneOpen, false);
            },
        };
    }
};

TEST(MosaroCompositionBackTest, EachTabClosesItsOwnPanes)
{
    MosaroCompositionBack back(nullptr);
    FakePaneStack offers{{QStringLiteral("offer-1"), QStringLiteral("order-7"), QStringLiteral("document")}};
    FakePaneStack orders{{QStringLiteral("order-3")}};
    back.setOffersPaneBack([&offers] { return offers.pop(); });
    back.setOrdersPaneBack([&orders] { return orders.pop(); });

    // The offers tab closes the top linked pane first, then the linked order, then the offer.
    EXPECT_TRUE(back.tryPopTab(AppShellTab::kOffers));
    EXPECT_EQ(offers.open, QStringList({QStringLiteral("offer-1"), QStringLiteral("order-7")}));
    EXPECT_TRUE(back.tryPopTab(AppShellTab::kOffers));
    EXPECT_TRUE(back.tryPopTab(AppShellTab::kOffers));
    EXPECT_FALSE(back.tryPopTab(AppShellTab::kOffers));
    // Four back requests on the offers tab, the last one with nothing left to close, must not
    // touch the orders stack.
    EXPECT_EQ(orders.open.size(), 1);

    EXPECT_TRUE(back.tryPopTab(AppShellTab::kOrders));
    EXPECT_FALSE(back.tryPopTab(AppShellTab::kOrders));
    // No rule was set for these values, so the answer is false instead of a call to an empty
    // callback.
    for (int tab : {AppShellTab::kConfigurator, AppShellTab::kReporting, AppShellTab::kSettings, 9})
        EXPECT_FALSE(back.tryPopTab(tab)) << tab;

    back.clearRules();
    // The stack is filled again so that false can only come from the cleared rule; with an empty
    // stack the old callback would answer false too.
    offers.open = {QStringLiteral("offer-1")};
    EXPECT_FALSE(back.tryPopTab(AppShellTab::kOffers));
}

struct SettingsBackCase {
    const char *name;
    bool usersEditorOpen;
    bool parametersSubPageOpen;
    bool paneOpen;
    bool expected;
    QStringList calls;
};

// Each step runs only if the one before it did not handle the request. With only the pane open,
// the sub-page pop is tried and answers false, then the pane pop answers true, so both names are
// logged. With the users editor open, neither pop is reached.
TEST(MosaroCompositionBackTest, SettingsRuleOrder)
{
    const std::vector<SettingsBackCase> cases = {
        {"a user editor asks its guard first", true, true, true, true, {QStringLiteral("requestLeave")}},
        {"then a parameters sub-page closes", false, true, true, true, {QStringLiteral("popParametersSubPage")}},
        {"then the open pane", false, false, true, true,
         {QStringLiteral("popParametersSubPage"), QStringLiteral("popCompositionPane")}},
        {"nothing open", false, false, false, false,
         {QStringLiteral("popParametersSubPage"), QStringLiteral("popCompositionPane")}},
    };
    for (const SettingsBackCase &c : cases) {
        MosaroCompositionBack back(nullptr);
        FakeSettingsPanes panes;
        panes.usersEditorOpen = c.usersEditorOpen;
        panes.parametersSubPageOpen = c.parametersSubPageOpen;
        panes.paneOpen = c.paneOpen;
        back.setSettingsPaneBack(panes.rule());
        EXPECT_EQ(back.tryPopTab(AppShellTab::kSettings), c.expected) << c.name;
        EXPECT_EQ(panes.calls, c.calls) << c.name;
    }
}

struct EmbeddedBackCase {
    const char *name;
    bool firstRoute;
    bool windowShouldUse;
    int openPanes;
    MosaroCompositionBack::Outcome expected;
    // Tells a closed pane from an untouched stack: 2 panes become 1 on ClosedPane and stay 2 on
    // PopRoute.
    int panesLeft;
};

// A pane closes only on the first route of a window that should use several panes, and only if the
// tab's rule really pops one. In the other cases the route pops and the stack keeps its size.
TEST(MosaroCompositionBackTest, APaneClosesBeforeTheRoutePops)
{
    using Outcome = MosaroCompositionBack::Outcome;
    const std::vector<EmbeddedBackCase> cases = {
        {"first route of a multi-pane window with a pane open", true, true, 2, Outcome::ClosedPane, 1},
        {"first route, nothing open", true, true, 0, Outcome::PopRoute, 0},
        {"a pushed route pops first", false, true, 2, Outcome::PopRoute, 2},
        {"one-pane window", true, false, 2, Outcome::PopRoute, 2},
    };
    for (const EmbeddedBackCase &c : cases) {
        MosaroCompositionBack back(nullptr);
        FakePaneStack stack;
        for (int i = 0; i < c.openPanes; ++i)
            stack.open << QString::number(i);
        back.setOrdersPaneBack([&stack] { return stack.pop(); });
        // The orders tab is selected at start.
        EXPECT_EQ(back.popEmbeddedPaneOrRoute(c.firstRoute, c.windowShouldUse), c.expected) << c.name;
        EXPECT_EQ(stack.open.size(), c.panesLeft) << c.name;
    }
}

struct UserDetailBackCase {
    const char *name;
    bool windowShouldUse;
    // Empty for the new-user form, otherwise the user whose detail is asked to close.
    std::optional<QString> userId;
    bool newUserEditorOpen;
    std::optional<QString> openUser;
    MosaroCompositionBack::Outcome expected;
    // What the close callbacks wrote: "new", a user id, or an empty string if neither ran.
    QString closed;
};

// The request must match what is open. Asking for uid-ayse while uid-mert is open pops the route
// and closes nothing, and so does a user id while only the new-user form is open.
TEST(MosaroCompositionBackTest, UserDetail)
{
    using Outcome = MosaroCompositionBack::Outcome;
    const QString ayse = QStringLiteral("uid-ayse");
    const QString mert = QStringLiteral("uid-mert");
    const std::vector<UserDetailBackCase> cases = {
        {"the new-user form closes", true, std::nullopt, true, std::nullopt, Outcome::ClosedPane, QStringLiteral("new")},
        {"the open user closes", true, ayse, false, ayse, Outcome::ClosedPane, ayse},
        {"another user is open", true, ayse, false, mert, Outcome::PopRoute, QString()},
        {"a user id while only the new-user form is open", true, ayse, true, std::nullopt, Outcome::PopRoute, QString()},
        {"one-pane window", false, ayse, false, ayse, Outcome::PopRoute, QString()},
    };
    for (const UserDetailBackCase &c : cases) {
        MosaroCompositionBack back(nullptr);
        QString closed;
        // Again matched by position: new-user form open, close it, the open user, close that user.
        // The last callback dereferences openUser, so it may run only when a user is open.
        back.setUserDetailBack({
            [&c] { return c.newUserEditorOpen; },
            [&closed] { closed = QStringLiteral("new"); },
            [&c] { return c.openUser; },
            [&closed, &c] { closed = *c.openUser; },
        });
        EXPECT_EQ(back.popUserDetailOrRoute(false, c.windowShouldUse, c.userId), c.expected) << c.name;
        EXPECT_EQ(closed, c.closed) << c.name;
    }
}

} // namespace
} // namespace quorvalin
