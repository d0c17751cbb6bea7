/*
 * Checks the gate that hides the configurator page from members without the right and moves the
 * shell to their default tab. A recheck updates visibility at once but leaves the tab change until
 * after the next frame, so the tests look at the state on both sides of that frame and change the
 * selection or the member in between.
 */
#include "features/shell/widgets/configurator_access_gate.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/utils/ui_yield.h"
#include "features/shell/controllers/app_shell_controller.h"
#include "features/shell/models/app_shell_tab.h"
#include "support/coroutines.h"

#include <gtest/gtest.h>

#include <QQuickItem>

#include <optional>

namespace quorvalin {
namespace {

// The cloud is off here, so nobody signed in may use the configurator; members follow their flags.
class ConfiguratorAccessGateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FirebaseBootstrap::resetForTests();
        // The QObject parent makes the gate delete the page; the visual parent puts it in the
        // gate's item tree. Setting one does not set the other.
        page->setParent(&gate);
        page->setParentItem(&gate);
        // The gate moves the user away only from this tab, so each test starts on it.
        shell.selectTab(AppShellTab::kConfigurator);
    }
    void TearDown() override { FirebaseBootstrap::resetForTests(); }

    // Lets the frame that follows the check pass.
    static void passFrame() { test::run(yieldToUi()); }

    static AppUser gateMember(const AppUserChanges &changes)
    {
        return AppUser(QStringLiteral("g1"), QStringLiteral("Gate"), QStringLiteral("gate@firma.test")).copyWith(changes);
    }

    // Declared before the gate, as is the shell, because the gate's callback reads the member and
    // the gate holds a pointer to the shell. Destruction runs in reverse, so the gate goes first.
    std::optional<AppUser> member = gateMember({.createOrders = true});
    AppShellController shell{AppShellController::ListWatches{}};
    ConfiguratorAccessGate gate{[this] { return member; }, &shell};
    QQuickItem *page = new QQuickItem;
};

TEST_F(ConfiguratorAccessGateTest, AMemberWithoutTheRightSeesNothingAndMovesToTheDefaultTabAfterTheFrame)
{
    gate.recheck();
    EXPECT_FALSE(gate.allowed());
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(gate.implicitWidth(), 0);
    // Still the old tab: the move is pending, and createOrders leads to the orders tab once the
    // frame has passed.
    EXPECT_EQ(shell.selectedTab(), AppShellTab::kConfigurator);
    passFrame();
    EXPECT_EQ(shell.selectedTab(), AppShellTab::kOrders);
}

TEST_F(ConfiguratorAccessGateTest, ASelectionMadeBeforeTheFrameIsLeftAlone)
{
    gate.recheck();
    shell.selectTab(AppShellTab::kReporting);
    passFrame();
    EXPECT_EQ(shell.selectedTab(), AppShellTab::kReporting);
}

TEST_F(ConfiguratorAccessGateTest, AMemberWithTheRightSeesThePageAgain)
{
    gate.recheck();
    // The callback reads this field afresh, so the second recheck sees the new right. It comes
    // before the frame, so the move planned by the first recheck must be dropped.
    member = gateMember({.createQuotes = true});
    gate.recheck();
    EXPECT_TRUE(gate.allowed());
    EXPECT_TRUE(page->isVisible());
    passFrame();
    EXPECT_EQ(shell.selectedTab(), AppShellTab::kConfigurator);
}

TEST_F(ConfiguratorAccessGateTest, NobodySignedInInLocalOnlyModeMayUseIt)
{
    member = std::nullopt;
    gate.recheck();
    EXPECT_TRUE(gate.allowed());
    passFrame();
    EXPECT_EQ(shell.selectedTab(), AppShellTab::kConfigurator);
}

} // namespace
} // namespace quorvalin
