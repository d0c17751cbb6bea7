import QtQuick
import Quorvalin

// The compact price bar of the collapsed header: the two price rows without a gap on a card,
// warning-bordered below the cost.
Rectangle {
    id: bar

    property bool isDark: false
    property var controller: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property bool belowCost: controller ? controller.isBelowCost : false

    radius: 14
    color: colors.card
    border.width: belowCost ? 1.5 : 1
    border.color: belowCost ? colors.danger : colors.border

    PaPriceSummaryRows {
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: bar.width - 24
        isDark: bar.isDark
        numberLanguage: bar.controller ? bar.controller.numberLanguage : "en"
        currency: bar.controller ? bar.controller.currency : "TL"
        priceExclVat: bar.controller ? bar.controller.priceExclVat : 0
        priceInclVat: bar.controller ? bar.controller.priceInclVat : 0
        vatRate: bar.controller ? bar.controller.vatRate : 0
        isBelowCost: bar.belowCost
        gap: 0
    }
}
