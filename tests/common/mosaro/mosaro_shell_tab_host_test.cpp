/*
 * Checks how MosaroShellTabHost::rootViewOf turns a tab, a multi-pane flag and a navigation mode
 * into the name of a root view. One loop calls it once per table row and compares the name. Rows
 * with a single pane expect the plain page, whatever the mode.
 */
#include "common/mosaro/mosaro_shell_tab_host.h"

#include "features/shell/models/app_shell_tab.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvalin {
namespace {

struct TabRootCase {
    int tab;
    bool multiPane;
    ShellNavigationMode::Mode mode;
    const char *expected;
};

TEST(MosaroShellTabHostTest, RootViewPerWindowClass)
{
    using namespace ShellNavigationMode;
    // Several panes alone do not bring a composition: offers in PhoneLandscapeLeftRail and
    // settings in DesktopSidebar still expect their plain pages. Tab 7 has no view, so its name is
    // empty.
    const std::vector<TabRootCase> cases = {
        {AppShellTab::kOffers, false, DesktopSidebar, "OffersListPage"},
        {AppShellTab::kOffers, true, FoldRightRail, "Fold08TekliflerComposition"},
        {AppShellTab::kOffers, true, TabletLeftRail, "Tablet08TekliflerComposition"},
        {AppShellTab::kOffers, true, DesktopSidebar, "Desktop07TekliflerComposition"},
        {AppShellTab::kOffers, true, PhoneLandscapeLeftRail, "OffersListPage"},
        {AppShellTab::kOrders, true, DesktopSidebar, "Desktop01SiparislerIsEmriComposition"},
        {AppShellTab::kOrders, false, PhoneBottomDock, "OrdersPage"},
        {AppShellTab::kConfigurator, true, DesktopSidebar, "Desktop10KonfiguratorMaliyetComposition"},
        {AppShellTab::kConfigurator, true, TabletLeftRail, "Tablet11KonfiguratorComposition"},
        {AppShellTab::kReporting, true, FoldRightRail, "Fold13RaporlarComposition"},
        {AppShellTab::kReporting, false, FoldRightRail, "ReportingPage"},
        {AppShellTab::kSettings, true, FoldRightRail, "Fold14HesabimParametrelerComposition"},
        {AppShellTab::kSettings, true, TabletLeftRail, "Tablet14HesabimParametrelerComposition"},
        {AppShellTab::kSettings, true, DesktopSidebar, "SettingsPage"},
        {7, true, DesktopSidebar, ""},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, and the streamed tab, flag and mode tell
    // which row failed.
    for (const TabRootCase &c : cases)
        EXPECT_EQ(MosaroShellTabHost::rootViewOf(c.tab, c.multiPane, c.mode), QString::fromLatin1(c.expected))
            << c.tab << " " << c.multiPane << " " << c.mode;
}

} // namespace
} // namespace quorvalin
