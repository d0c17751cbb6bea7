import QtQuick
import Quorvalin

// The selling price card, the below-cost banner when the price is under the cost, and the footer.
Column {
    id: panel

    property bool isDark: false
    property var controller: null
    property Item page: null
    property bool sharingAllowed: false

    objectName: "paSummaryPanel"
    spacing: 8

    PaPriceCard {
        width: panel.width
        isDark: panel.isDark
        controller: panel.controller
    }
    PaBelowCostNotice {
        objectName: "paBelowCostBanner"
        visible: panel.controller ? panel.controller.isBelowCost : false
        width: panel.width
        isDark: panel.isDark
        bordered: true
    }
    PaFooterActions {
        width: panel.width
        isDark: panel.isDark
        controller: panel.controller
        page: panel.page
        sharingAllowed: panel.sharingAllowed
    }
}
