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
    // The orders tab gets rows that run under the dock, so that the glass has something to blur.
    tabRoots: ({ 1: fixtureRows })
    canAccessTab: () => true
    activateDefaultTab: () => AppShellController.selectTab(1)

    Component.onCompleted: AppSettings.locale = Qt.locale("tr")

    Component {
        id: fixtureRows
        ListView {
            topMargin: 24
            bottomMargin: 24
            spacing: 8
            model: 30
            // Upper case comes from the translation bridge: "SİPARİŞLER", dotted capitals.
            header: Text {
                x: 24
                height: 32
                text: LabelTranslation.translateUpper("nav_orders") + " · " + LabelTranslation.translateUpper("nav_configurator")
                color: MosaroColorTokens.resolve(preview.isDark).textMuted
                font.pixelSize: 12
                font.weight: Font.DemiBold
                font.capitalization: Font.MixedCase
            }
            delegate: Rectangle {
                required property int index
                x: 24
                width: ListView.view.width - 48
                height: 52
                radius: 18
                color: Qt.hsla((index * 0.09) % 1, 0.55, preview.isDark ? 0.32 : 0.7, 1)
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 16
                    text: LabelTranslation.translate("nav_orders") + " " + (index + 1)
                    color: MosaroColorTokens.resolve(preview.isDark).textPrimary
                    font.pixelSize: 15
                }
            }
        }
    }
}
