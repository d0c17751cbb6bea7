import QtQuick
import Quorvalin

// The content of the enum picker: the title, every option in the given order (a check mark on
// the one equal to `selected`) and Cancel. Picking runs pickAction(option), Cancel cancelAction().
Column {
    id: root

    property bool isDark: false
    property string title
    // An explicit title font (the kit dialog's); else the kit's md style.
    property var titleFont: null
    property var options: []
    property var selected
    // function(option) giving its text
    property var labelOf: null
    property var pickAction: null
    property var cancelAction: null

    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    // The kit's md face at 600 in both appearances (the dark type scale keeps its own weights).
    readonly property font titleStyle: Qt.font({ family: kit.typography.md.family, pixelSize: kit.typography.md.size,
                                                 weight: Font.DemiBold })

    spacing: 12

    function _labelOf(option) {
        return typeof labelOf === "function" ? String(labelOf(option)) : String(option)
    }

    Text {
        objectName: "pickerTitle"
        width: root.width
        text: root.title
        wrapMode: Text.Wrap
        font: root.titleFont !== null ? root.titleFont : root.titleStyle
        lineHeight: 1.5
        color: root.kit.colors.foreground
    }

    AppKitItemGroup {
        width: root.width
        isDark: root.isDark
        Repeater {
            model: root.options
            AppEnumPickerOptionItem {
                objectName: "pickerOption"
                width: root.width
                isDark: root.isDark
                label: root._labelOf(modelData)
                selected: modelData === root.selected
                tapAction: function () {
                    if (typeof root.pickAction === "function")
                        root.pickAction(modelData)
                }
            }
        }
    }

    AppKitButton {
        objectName: "pickerCancel"
        width: root.width
        isDark: root.isDark
        kind: AppButtonStyles.Outline
        text: LabelTranslation.translate("cancel")
        pressAction: function () {
            if (typeof root.cancelAction === "function")
                root.cancelAction()
        }
    }
}
