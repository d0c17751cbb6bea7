import QtQuick
import Quorvalin

// The manual selling price including VAT: the lowest allowed price, the field and how the typed
// price compares with the base price. The ACTIVE badge stands at the title while a manual price
// is in force.
PaSectionPanel {
    id: card

    property var controller: null

    readonly property string numberLanguage: controller ? controller.numberLanguage : "en"
    readonly property bool isActive: controller ? controller.manualIsActive : false
    readonly property string comparisonText: controller ? controller.manualComparisonText : ""

    objectName: "paManualPriceCard"
    titleKey: "manual_price_title"
    badge: isActive ? activeBadge : null

    Component {
        id: activeBadge
        Rectangle {
            objectName: "manualPriceActiveBadge"
            width: badgeText.implicitWidth + 12
            height: badgeText.implicitHeight + 4
            radius: 6
            color: card.colors.accentSoft
            Text {
                id: badgeText
                anchors.centerIn: parent
                text: LabelTranslation.translate("active_badge")
                font.pixelSize: 10
                font.bold: true
                font.capitalization: Font.MixedCase
                color: card.colors.accent
            }
        }
    }

    Text {
        objectName: "manualPriceMinLabel"
        width: parent.width
        wrapMode: Text.WordWrap
        text: card.controller ? card.controller.manualMinLabel : ""
        font.pixelSize: 11
        color: card.colors.textSecondary
    }
    Item { width: 1; height: 8 }
    PaAmountField {
        objectName: "manual_price_field"
        width: parent.width
        isDark: card.isDark
        numberLanguage: card.numberLanguage
        currencySymbol: card.controller ? card.controller.currencySymbol : ""
        hint: LocaleNumberHelper.format(card.numberLanguage, card.controller ? card.controller.priceInclVat : 0)
        text: card.controller ? card.controller.manualPriceText : ""
        errorText: card.controller ? card.controller.manualErrorText : ""
        errorState: card.controller ? card.controller.manualHasError : false
        textAction: text => { if (card.controller) card.controller.manualPriceText = text }
        clearAction: () => card.controller.clearManualPrice()
    }
    Item { width: 1; height: 6; visible: card.comparisonText.length > 0 }
    Text {
        objectName: "manualPriceComparisonText"
        visible: card.comparisonText.length > 0
        width: parent.width
        wrapMode: Text.WordWrap
        text: card.comparisonText
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: card.colors.textPrimary
    }
}
