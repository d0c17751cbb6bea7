import QtQuick
import Quorvalin

// The price page's share tile: shares a picture of the configured tank with the prices that the
// page shows now. Busy (a spinner, no taps) while a share runs.
Item {
    id: root

    property bool isDark: false
    // Returns the page's current pricing inputs (the eight of the share overlay); null shares the
    // configurator's own prices.
    property var overlayProvider: null
    readonly property bool busy: controller.busy

    implicitWidth: tile.implicitWidth
    implicitHeight: tile.implicitHeight

    function share() {
        controller.share(root, typeof root.overlayProvider === "function" ? root.overlayProvider : null)
    }

    ConfiguratorShareController {
        id: controller
    }

    MosaroShortcutTile {
        id: tile
        objectName: "configuratorSharePriceTile"
        anchors.fill: parent
        isDark: root.isDark
        icon: AppIcons.share
        title: LabelTranslation.translate("price_share_button")
        busy: controller.busy
        tapAction: function () { root.share() }
    }
}
