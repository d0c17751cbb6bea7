import QtQuick
import Quorvalin

// The discount: a percent with steps and presets up to the largest allowed, then an amount
// taken off the price in the display currency.
PaSectionPanel {
    id: card

    property var controller: null

    readonly property string numberLanguage: controller ? controller.numberLanguage : "en"
    readonly property string currency: controller ? controller.currency : "TL"

    objectName: "paDiscountCard"
    titleKey: "discount_title"

    PaRateSection {
        width: parent.width
        isDark: card.isDark
        label: LabelTranslation.translate("discount_label")
        caption: LabelTranslation.translate("discount_max_dynamic")
                 .replace("{max}", LocaleNumberHelper.format(card.numberLanguage, card.controller ? card.controller.maxPercent : 0, 0))
        percent: card.controller ? card.controller.discountPercent : 0
        numberLanguage: card.numberLanguage
        valueObjectName: "discount_value_text"
        minusAction: card.controller && card.controller.canDiscountMinus ? () => card.controller.discountMinus() : null
        plusAction: card.controller && card.controller.canDiscountPlus ? () => card.controller.discountPlus() : null
        presets: [3, 5, 10]
        presetSign: "-"
        chipNamePrefix: "discount"
        maxPercent: card.controller ? card.controller.maxPercent : 0
        presetOffered: (percent, maxPercent, preset) => card.controller ? card.controller.isDiscountPresetOffered(preset) : false
        presetAction: preset => card.controller.applyDiscountPreset(preset)
        resetAction: () => card.controller.resetDiscountPercent()
    }
    Item { width: 1; height: 16 }
    Rectangle { width: parent.width; height: 1; color: card.colors.divider }
    Item { width: 1; height: 16 }
    Text {
        width: parent.width
        wrapMode: Text.WordWrap
        text: LabelTranslation.translate("discount_amount_description_format").replace("{currency}", card.currency)
        font.pixelSize: 11
        color: card.colors.textMuted
    }
    Item { width: 1; height: 8 }
    PaAmountField {
        objectName: "discount_amount_field"
        width: parent.width
        isDark: card.isDark
        numberLanguage: card.numberLanguage
        currencySymbol: card.controller ? card.controller.currencySymbol : ""
        text: card.controller ? card.controller.discountAmountText : ""
        errorText: card.controller && card.controller.discountExceedsMax ? card.controller.discountErrorText : ""
        errorState: card.controller ? card.controller.discountHasError : false
        textAction: text => { if (card.controller) card.controller.discountAmountText = text }
        clearAction: () => card.controller.clearDiscountAmount()
    }
}
