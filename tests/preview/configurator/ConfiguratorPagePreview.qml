import QtQuick
import QtQuick.Controls.Basic
import Quorvalin

// Review fixture for the configurator page: the shell with the configurator tab, or with
// revision=true the page pushed for an order's revision request. dark and the module counts
// come from the arguments:
//   scripts/screenshot --page tests/preview/configurator/ConfiguratorPagePreview.qml --size 390x844 -- dark=true
//   scripts/screenshot --page tests/preview/configurator/ConfiguratorPagePreview.qml --size 1440x900 -- revision=true
//   scripts/screenshot --page tests/preview/configurator/ConfiguratorPagePreview.qml --size 1280x800 -- aFull=20 bFull=20 hFull=4
Item {
    id: preview

    property bool dark: false
    property bool revision: false
    property int aFull: 3
    property int bFull: 2
    property int hFull: 2
    property bool hHalf: false
    property real scroll: 0

    function entry(tabId, labelKey, outline, filled) {
        return { tabId: tabId, destination: { unselectedIcon: outline, selectedIcon: filled, labelKey: labelKey } }
    }

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        TankConfigController.aFull = aFull
        TankConfigController.bFull = bFull
        TankConfigController.hFull = hFull
        TankConfigController.hHalf = hHalf
        loader.active = true
    }

    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: preview.revision ? revisionPage : shell
        onLoaded: if (preview.scroll > 0) scrollTimer.start()
    }

    // Scrolls the page's list after the first layout.
    Timer {
        id: scrollTimer
        interval: 300
        onTriggered: {
            const page = preview.findPage(loader.item)
            if (page && page.scrollView)
                page.scrollView.contentY = preview.scroll
        }
    }

    function findPage(item) {
        if (!item)
            return null
        if (item.objectName === "tankConfiguratorPage")
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findPage(item.children[i])
            if (found)
                return found
        }
        return null
    }

    Component {
        id: shell
        AppShellPage {
            navEntries: [
                preview.entry(0, "nav_offers", AppIcons.navOffers, AppIcons.navOffersSelected),
                preview.entry(1, "nav_orders", AppIcons.navOrders, AppIcons.navOrdersSelected),
                preview.entry(2, "nav_configurator", AppIcons.navConfigurator, AppIcons.navConfiguratorSelected),
                preview.entry(3, "nav_reporting", AppIcons.navReports, AppIcons.navReportsSelected),
                preview.entry(4, "nav_settings", AppIcons.navSettings, AppIcons.navSettingsSelected)
            ]
            canAccessTab: () => true
            activateDefaultTab: () => AppShellController.selectTab(2)
        }
    }

    Component {
        id: revisionPage
        StackView {
            initialItem: TankConfiguratorPage {
                revisionRequestContext: RevisionRequestContext {
                    orderId: "preview-order"
                    sourceOfferId: "preview-offer"
                }
            }
        }
    }
}
