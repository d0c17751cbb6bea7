import QtQuick
import Quorvalin

// The selling price card: the display currency with its rate, the two prices and, below the
// cost, a warning-coloured border and warning row.
PaSectionPanel {
    id: card

    property var controller: null

    readonly property bool belowCost: controller ? controller.isBelowCost : false
    readonly property string currency: controller ? controller.currency : "TL"

    objectName: "paPriceCard"
    titleKey: "selling_price"
    borderColor: belowCost ? colors.danger : "transparent"

    MosaroCurrencySelector {
        objectName: "paCurrencySelector"
        width: parent.width
        isDark: card.isDark
        selectedCode: card.currency
        numberLanguage: card.controller ? card.controller.numberLanguage : ""
        rate: !card.controller ? undefined
              : card.currency === "USD" ? card.controller.displayUsdRate
              : card.currency === "EUR" ? card.controller.displayEurRate : undefined
        changeAction: code => card.controller.selectDisplayCurrency(code)
    }
    Item { width: 1; height: 12 }
    PaPriceSummaryRows {
        width: parent.width
        isDark: card.isDark
        numberLanguage: card.controller ? card.controller.numberLanguage : "en"
        currency: card.currency
        priceExclVat: card.controller ? card.controller.priceExclVat : 0
        priceInclVat: card.controller ? card.controller.priceInclVat : 0
        vatRate: card.controller ? card.controller.vatRate : 0
        isBelowCost: card.belowCost
        gap: 4
    }
    Item { width: 1; height: 10; visible: card.belowCost }
    PaBelowCostNotice {
        objectName: "paPriceCardWarningRow"
        visible: card.belowCost
        width: parent.width
        isDark: card.isDark
    }
}
