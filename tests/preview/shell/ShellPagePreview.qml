import QtQuick
import Quorvalin

// Review fixture for the shell page: a member with all five tabs, the orders tab selected, texts
// in Turkish (to see the dotted capitals). The wrappers pick the appearance; the window size
// picks the chrome:
//   scripts/screenshot --page tests/preview/shell/ShellPageLight.qml --size 1280x800   (sidebar)
//   scripts/screenshot --page tests/preview/shell/ShellPageDark.qml --size 900x800     (trailing rail)
//   scripts/screenshot --page tests/preview/shell/ShellPageLight.qml --size 500x850    (bottom dock)
AppShellPage {
    id: preview

    function entry(tabId, labelKey, outline, filled) {
        return { tabId: tabId, destination: { unselectedIcon: outline, selectedIcon: filled, labelKey: labelKey } }
    }

    navEntries: [
        entry(1, "nav_orders", AppIcons.navOrders, AppIcons.navOrdersSelected),
        entry(0, "nav_offers", AppIcons.navOffers, AppIcons.navOffersSelected),
        entry(2, "nav_configurator", AppIcons.navConfigurator, AppIcons.navConfiguratorSelected),
        entry(3, "nav_reporting", AppIcons.navReports, AppIcons.navReportsSelected),
        entry(4, "nav_settings", AppIcons.navSettings, AppIcons.navSettingsSelected)
    ]
    canAccessTab: () => true
    activateDefaultTab: () => AppShellController.selectTab(1)

    Component.onCompleted: AppSettings.locale = Qt.locale("tr")
}
