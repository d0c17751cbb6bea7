import QtQuick
import Quorvalin
import "../pages"

// Review fixture for the whole shell: the orders tab holds placeholder list, detail and linked
// panes (three at 1280 wide, two at 900, the phone list at 500), a snack bar is up and the error
// dialog is open over it all. Texts in Turkish. The wrappers pick the appearance:
//   scripts/screenshot --page tests/preview/shell/ShellFixtureLight.qml --size 1280x800
//   scripts/screenshot --page tests/preview/shell/ShellFixtureDark.qml --size 900x800
//   scripts/screenshot --page tests/preview/shell/ShellFixtureLight.qml --size 500x850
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
    tabRoots: ({ 1: panes })
    canAccessTab: () => true
    activateDefaultTab: () => AppShellController.selectTab(1)

    Component {
        id: panes
        FixturePaneRow {
            isDark: preview.isDark
            metrics: preview.windowMetrics
        }
    }

    Component.onCompleted: {
        AppSettings.locale = Qt.locale("tr")
        AppSettings.themeMode = isDark ? AppSettings.Dark : AppSettings.Light
        NavigationService.navigator = preview
        // Once the page is in its window and the panes have scrolled.
        Qt.callLater(function () {
            AppSnackBar.show(preview, LabelTranslation.translate("operation_timeout"), AppSnackBarType.Alert)
            AppErrorHandler.reportFailedView("qrc:/qt/qml/Quorvalin/features/orders/pages/OrderDetailPage.qml:41:5: "
                + "Type OrderSummaryCard unavailable")
        })
    }
}
