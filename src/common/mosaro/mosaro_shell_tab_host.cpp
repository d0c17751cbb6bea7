/*
 * Picks the name of a tab's root view in two steps and keeps no state: the tab id selects a row of
 * four names, then multiPane and the navigation mode select the column. The column order is fixed
 * by position alone, so the rows and the indexes in rootViewOf must change together.
 */
#include "common/mosaro/mosaro_shell_tab_host.h"

#include "features/shell/models/app_shell_tab.h"

#include <array>

namespace quorvalin::MosaroShellTabHost {

namespace {

// phone page, fold, tablet, desktop
using TabHostRoots = std::array<const char *, 4>;

TabHostRoots tabHostRootsOf(int tabId)
{
    switch (tabId) {
    case AppShellTab::kOffers:
        return {"OffersListPage", "Fold08TekliflerComposition", "Tablet08TekliflerComposition", "Desktop07TekliflerComposition"};
    case AppShellTab::kOrders:
        return {"OrdersPage", "Fold01SiparislerComposition", "Tablet01SiparislerComposition", "Desktop01SiparislerIsEmriComposition"};
    case AppShellTab::kConfigurator:
        return {"TankConfiguratorPage", "Fold11KonfiguratorComposition", "Tablet11KonfiguratorComposition",
                "Desktop10KonfiguratorMaliyetComposition"};
    case AppShellTab::kReporting:
        return {"ReportingPage", "Fold13RaporlarComposition", "Tablet13RaporlarComposition", "Desktop11RaporlarComposition"};
    case AppShellTab::kSettings:
        // The desktop column repeats the phone page, so the settings root has the same name in
        // both forms.
        return {"SettingsPage", "Fold14HesabimParametrelerComposition", "Tablet14HesabimParametrelerComposition", "SettingsPage"};
    default:
        return {"", "", "", ""};
    }
}

} // namespace

QString rootViewOf(int tabId, bool multiPane, ShellNavigationMode::Mode mode)
{
    const TabHostRoots roots = tabHostRootsOf(tabId);
    // One pane wins over the mode: kOrders without multiPane gives "OrdersPage" even under
    // DesktopSidebar.
    if (!multiPane)
        return QString::fromLatin1(roots[0]);
    switch (mode) {
    case ShellNavigationMode::FoldRightRail:
        return QString::fromLatin1(roots[1]);
    case ShellNavigationMode::TabletLeftRail:
        return QString::fromLatin1(roots[2]);
    case ShellNavigationMode::DesktopSidebar:
        return QString::fromLatin1(roots[3]);
    // A mode without a column of its own falls back to the phone page.
    default:
        return QString::fromLatin1(roots[0]);
    }
}

} // namespace quorvalin::MosaroShellTabHost
