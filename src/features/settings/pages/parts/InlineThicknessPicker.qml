import QtQuick
import Quorvalin

// A form field of one sheet thickness that accepts only inventory thicknesses: one option chip
// per inventory thickness, the chip equal to the controller's thickness selected. It validates
// with its form ("thickness_rules_chip_required" when no inventory thickness is chosen) and
// again when a chip is tapped. With an empty inventory it shows the hint and takes no part in
// the form.
Item {
    id: picker

    property TextFieldController controller: null
    // Ascending inventory thicknesses.
    property var inventoryMm: []
    property bool isDark: false
    // function(mm): the chip label.
    property var mmLabel: null
    // function(text): the index of the inventory thickness equal to the text, or -1.
    property var indexOfText: null
    // function(mm): writes the picked thickness into the controller.
    property var selectAction: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property bool hasInventory: inventoryMm.length > 0
    readonly property string currentText: controller ? controller.text : ""
    readonly property int selectedIndex: hasInventory && typeof indexOfText === "function" ? indexOfText(currentText) : -1

    function pick(mm) {
        if (typeof selectAction === "function")
            selectAction(mm)
        formField.validate()
    }

    objectName: "inlineThicknessPicker"
    implicitHeight: column.implicitHeight

    AppFormField {
        id: formField
        item: picker
        text: picker.currentText
        validator: picker.hasInventory ? (text => picker.indexOfText(text) < 0 ? "thickness_rules_chip_required" : null) : null
    }

    Column {
        id: column
        width: parent.width
        spacing: 6

        Text {
            visible: !picker.hasInventory
            width: parent.width
            wrapMode: Text.WordWrap
            text: LabelTranslation.translate("thickness_rules_inventory_empty")
            color: picker.colors.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 12
            lineHeight: 1.35
        }

        Flow {
            visible: picker.hasInventory
            width: parent.width
            spacing: 6

            Repeater {
                model: picker.inventoryMm

                delegate: ThicknessChip {
                    required property var modelData
                    required property int index

                    isDark: picker.isDark
                    kind: ThicknessChip.Option
                    label: typeof picker.mmLabel === "function" ? picker.mmLabel(modelData) : String(modelData)
                    selected: index === picker.selectedIndex
                    tapAction: () => picker.pick(modelData)
                }
            }
        }

        Text {
            objectName: "thicknessPickerError"
            visible: formField.hasError
            width: parent.width
            wrapMode: Text.WordWrap
            text: formField.hasError ? LabelTranslation.translate(formField.error) : ""
            color: picker.colors.danger
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 12
        }
    }
}
