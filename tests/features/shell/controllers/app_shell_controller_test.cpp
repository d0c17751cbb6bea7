#include "features/shell/controllers/app_shell_controller.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/hooks/auth_session_hooks.h"
#include "features/shell/models/app_shell_tab.h"
#include "support/coroutines.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStringList>

namespace quorvalin {
namespace {

// A controller whose list watches record that they were started.
class AppShellControllerTest : public ::testing::Test {
protected:
    void SetUp() override { FirebaseBootstrap::resetForTests(); }
    void TearDown() override { FirebaseBootstrap::resetForTests(); }

    QStringList watches;
    AppShellController shell{AppShellController::ListWatches{
        .startOffers = [this] { watches.append(QStringLiteral("offers")); },
        .startOrders = [this] { watches.append(QStringLiteral("orders")); },
    }};
};

AppShellScrollNotification controllerScroll(double offset, double delta)
{
    AppShellScrollNotification n;
    n.offset = offset;
    n.maxScrollExtent = 2000;
    n.delta = delta;
    n.dragging = true;
    return n;
}

TEST_F(AppShellControllerTest, StartsOnOrdersWithTheChromeShown)
{
    EXPECT_EQ(shell.selectedTab(), AppShellTab::kOrders);
    EXPECT_TRUE(shell.chromeVisible());
    EXPECT_TRUE(shell.chromeAnimates());
}

TEST_F(AppShellControllerTest, SelectingTheSelectedTabChangesNothingButShowsTheChrome)
{
    shell.hideChrome();
    shell.showChrome(false);
    shell.hideChrome();
    QSignalSpy tabChanges(&shell, &AppShellController::selectedTabChanged);
    shell.selectTab(AppShellTab::kOrders);
    EXPECT_EQ(tabChanges.count(), 0);
    EXPECT_TRUE(shell.chromeVisible());
    EXPECT_TRUE(shell.chromeAnimates());
    EXPECT_TRUE(watches.isEmpty());
}

TEST_F(AppShellControllerTest, ShowingWithoutAnimationWhileVisibleOnlyClearsTheFlag)
{
    QSignalSpy chromeChanges(&shell, &AppShellController::chromeVisibleChanged);
    shell.showChrome(false);
    EXPECT_EQ(chromeChanges.count(), 0);
    EXPECT_FALSE(shell.chromeAnimates());
    shell.hideChrome();
    EXPECT_TRUE(shell.chromeAnimates());
    EXPECT_FALSE(shell.chromeVisible());
    EXPECT_EQ(chromeChanges.count(), 1);
}

TEST_F(AppShellControllerTest, ActivatingListTabsStartsTheirWatchesAndSelectingAloneDoesNot)
{
    shell.activateTab(AppShellTab::kOffers);
    EXPECT_EQ(shell.selectedTab(), AppShellTab::kOffers);
    shell.activateTab(AppShellTab::kOffers);
    shell.activateTab(AppShellTab::kOrders);
    shell.activateTab(AppShellTab::kReporting);
    EXPECT_EQ(shell.selectedTab(), AppShellTab::kReporting);
    shell.selectTab(AppShellTab::kOffers);
    shell.openSettingsTab();
    EXPECT_EQ(shell.selectedTab(), AppShellTab::kSettings);
    EXPECT_EQ(watches, (QStringList{"offers", "offers", "orders"}));
}

TEST_F(AppShellControllerTest, DefaultTabActivationFollowsTheUser)
{
    // Local-only mode with nobody signed in opens the configurator.
    shell.activateDefaultTabFor(std::nullopt);
    EXPECT_EQ(shell.selectedTab(), AppShellTab::kConfigurator);
    const AppUser quoter = AppUser(QStringLiteral("q1"), QStringLiteral("Q"), QStringLiteral("q@firma.test")).copyWith({.createQuotes = true});
    shell.activateDefaultTabFor(quoter);
    EXPECT_EQ(shell.selectedTab(), AppShellTab::kOffers);
    EXPECT_EQ(watches, QStringList{"offers"});
}

TEST_F(AppShellControllerTest, SignInAndSignOutResetToOrdersThroughTheSessionHook)
{
    AppShellController::resetInstanceForTests();
    AuthSessionHooks hooks;
    AppShellController::registerSessionHooks(hooks);
    ASSERT_TRUE(hooks.resetShellToDefaultTab);
    AppShellController::instance().selectTab(AppShellTab::kSettings);
    AppShellController::instance().hideChrome();
    test::run(hooks.resetShellToDefaultTab());
    EXPECT_EQ(AppShellController::instance().selectedTab(), AppShellTab::kOrders);
    EXPECT_TRUE(AppShellController::instance().chromeVisible());
    AppShellController::resetInstanceForTests();
}

TEST_F(AppShellControllerTest, ScrollNotificationsHideAndShowAndTravelOn)
{
    EXPECT_FALSE(shell.handleChromeScrollNotification(controllerScroll(300, 10), 100));
    EXPECT_FALSE(shell.chromeVisible());
    EXPECT_TRUE(shell.chromeAnimates());
    EXPECT_FALSE(shell.handleChromeScrollNotification(controllerScroll(300, 1), 100));
    EXPECT_FALSE(shell.chromeVisible());
    shell.showChrome(false);
    shell.hideChrome();
    const QVariantMap upward{{"offset", 280}, {"maxScrollExtent", 2000}, {"delta", -10}, {"dragging", true}};
    EXPECT_FALSE(shell.handleChromeScrollNotification(upward, 100));
    EXPECT_TRUE(shell.chromeVisible());
    EXPECT_TRUE(shell.chromeAnimates());
}

} // namespace
} // namespace quorvalin
