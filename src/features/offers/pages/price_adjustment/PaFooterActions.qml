import QtQuick
import Quorvalin

// The share price button above the confirm button where the layout allows sharing and the
// signed-in user may share prices; otherwise the confirm button alone.
Column {
    id: footer

    property bool isDark: false
    property var controller: null
    property Item page: null
    property bool sharingAllowed: false

    readonly property bool showsShare: sharingAllowed && (controller ? controller.canSharePrice : false)

    objectName: "paFooterActions"
    spacing: 8

    Loader {
        objectName: "paShareSlot"
        active: footer.showsShare
        visible: active
        width: footer.width
        sourceComponent: ConfiguratorSharePriceButton {
            objectName: "paSharePriceButton"
            width: footer.width
            isDark: footer.isDark
            // Read when the share starts: the page's values at that moment.
            overlayProvider: () => footer.controller.sharePricingOverlay()
        }
    }
    PaConfirmButton {
        width: footer.width
        isDark: footer.isDark
        controller: footer.controller
        page: footer.page
    }
}
