import QtQuick
import Quorvalin

// The additional margin: a percent with steps and presets, then an amount added to the price in
// the display currency.
PaSectionPanel {
    id: card

    property var controller: null

    readonly property string numberLanguage: controller ? controller.numberLanguage : "en"
    readonly property string currency: controller ? controller.currency : "TL"

    objectName: "paMarginCard"
    titleKey: "margin_title"

    PaRateSection {
        width: parent.width
        isDark: card.isDark
        label: LabelTranslation.translate("margin_label")
        percent: card.controller ? card.controller.additionalMarginPercent : 0
        numberLanguage: card.numberLanguage
        valueObjectName: "margin_value_text"
        minusAction: card.controller && card.controller.canMarginMinus ? () => card.controller.marginMinus() : null
        plusAction: card.controller ? () => card.controller.marginPlus() : null
        presets: [5, 10, 15]
        presetSign: "+"
        chipNamePrefix: "margin"
        presetAction: preset => card.controller.applyMarginPreset(preset)
        resetAction: () => card.controller.resetMarginPercent()
    }
    Item { width: 1; height: 16 }
    Rectangle { width: parent.width; height: 1; color: card.colors.divider }
    Item { width: 1; height: 16 }
    Text {
        width: parent.width
        wrapMode: Text.WordWrap
        text: LabelTranslation.translate("amount_description_format").replace("{currency}", card.currency)
        font.pixelSize: 11
        color: card.colors.textMuted
    }
    Item { width: 1; height: 8 }
    PaAmountField {
        objectName: "additional_amount_field"
        width: parent.width
        isDark: card.isDark
        numberLanguage: card.numberLanguage
        currencySymbol: card.controller ? card.controller.currencySymbol : ""
        text: card.controller ? card.controller.additionalAmountText : ""
        errorState: card.controller ? !card.controller.isAmountValid : false
        textAction: text => { if (card.controller) card.controller.additionalAmountText = text }
        clearAction: () => card.controller.clearAdditionalAmount()
    }
}
