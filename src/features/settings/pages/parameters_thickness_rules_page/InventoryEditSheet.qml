import QtQuick
import QtQuick.Layouts
import Quorvalin

// Adds one inventory thickness of a material, or edits the price and currency of one; offers
// Delete for an existing thickness that the recipe does not use. Save closes with true; the
// page reads the texts from the sheet state.
AppFormSheetFrame {
    id: sheet

    property bool isDark: AppSettings.isDark
    property InventoryEditSheetState sheetState: null
    // function(sheet): asks, deletes the thickness and closes the sheet.
    property var deleteAction: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property bool busy: sheetState !== null && sheetState.busy
    readonly property bool canSave: sheetState !== null && sheetState.canConfirm && !busy

    Component.onCompleted: {
        if (sheetState)
            sheetState.keepWith(sheet)
    }

    function save() {
        if (!canSave || !AppFormStateValidation.validateWithFeedback(form))
            return
        AppPopupRoute.pop(sheet, true)
    }

    objectName: "inventoryEditSheet"
    title: sheetState && sheetState.isEdit ? LabelTranslation.translateTitleCase("thickness_rules_inventory_edit")
                                           : (sheetState ? sheetState.addTitle : "")
    actions: [
        AppPrimaryButton {
            objectName: "inventorySheetSave"
            isDark: sheet.isDark
            iconGlyph: AppIcons.save
            text: LabelTranslation.translateTitleCase("save")
            pressAction: sheet.canSave ? () => sheet.save() : null
        },
        AppSecondaryButton {
            objectName: "inventorySheetCancel"
            expand: true
            isDark: sheet.isDark
            text: LabelTranslation.translateTitleCase("cancel")
            pressAction: sheet.busy ? null : () => AppPopupRoute.pop(sheet)
        }
    ]
    extraButton: AppDestructiveSecondaryButton {
        objectName: "inventorySheetDelete"
        visible: sheet.sheetState !== null && sheet.sheetState.canDelete
        isDark: sheet.isDark
        iconGlyph: AppIcons.trash
        text: LabelTranslation.translateTitleCase("thickness_rules_inventory_delete")
        pressAction: sheet.busy ? null : () => {
            if (typeof sheet.deleteAction === "function")
                sheet.deleteAction(sheet)
        }
    }

    AppForm {
        id: form
        Layout.fillWidth: true
        implicitHeight: column.implicitHeight

        Column {
            id: column
            width: parent.width
            spacing: 10

            Text {
                text: LabelTranslation.translateTitleCase("thickness_rules_currency_label")
                color: sheet.colors.textMuted
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 12
                font.weight: Font.DemiBold
                font.capitalization: Font.MixedCase
            }

            // The state counts the currencies as PriceCurrency does: USD, EUR, TL.
            PriceCurrencyToggle {
                readonly property var stateCodes: ["USD", "EUR", "TL"]

                objectName: "inventoryCurrencyToggle"
                width: parent.width
                isDark: sheet.isDark
                currencyCode: stateCodes[sheet.sheetState ? sheet.sheetState.currency : 2]
                changeAction: code => sheet.sheetState.currency = stateCodes.indexOf(code)
            }

            Row {
                width: parent.width
                spacing: 12

                AppLabeledTextField {
                    objectName: "inventoryMmField"
                    width: (parent.width - 12) / 2
                    isDark: sheet.isDark
                    label: LabelTranslation.translateTitleCase("thickness_rules_inventory_mm_label")
                    readOnly: sheet.sheetState !== null && sheet.sheetState.isEdit
                    enabled: !readOnly
                    text: sheet.sheetState ? sheet.sheetState.mm.text : ""
                    onChanged: text => sheet.sheetState.mm.text = text
                    suffixText: " mm"
                    textAlign: TextInput.AlignRight
                    keyboardType: AppInputKeyboard.DecimalNumber
                    translateErrors: true
                    validator: text => {
                        const key = sheet.sheetState.mmError(text)
                        return key.length > 0 ? key : null
                    }
                }

                AppLabeledTextField {
                    objectName: "inventoryPriceField"
                    width: (parent.width - 12) / 2
                    isDark: sheet.isDark
                    label: LabelTranslation.translateTitleCase("thickness_rules_inventory_price_label")
                    text: sheet.sheetState ? sheet.sheetState.price.text : ""
                    onChanged: text => sheet.sheetState.price.text = text
                    suffixText: sheet.sheetState ? sheet.sheetState.priceSuffix : ""
                    textAlign: TextInput.AlignRight
                    keyboardType: AppInputKeyboard.DecimalNumber
                    translateErrors: true
                    validator: text => {
                        const key = sheet.sheetState.priceError(text)
                        return key.length > 0 ? key : null
                    }
                }
            }
        }
    }
}
