import QtQuick
import Quorvalin

// The buttons of a plan dialog one under another, each the column's width, 8 apart, the column
// only as high as they need. Buttons are {action, labelKey, style, titleCase} (AssemblyPlanActionMenu);
// a tap reports its action unless the column is not interactive (a save is running).
Column {
    id: column

    property bool isDark: AppSettings.isDark
    property var buttons: []
    property bool interactive: true

    signal triggered(int action)

    objectName: "assemblyKitActionButtonColumn"
    spacing: 8

    function labelOf(button) {
        return button.titleCase ? LabelTranslation.translateTitleCase(button.labelKey) : LabelTranslation.translate(button.labelKey)
    }
    function iconOf(button) {
        switch (button.labelKey) {
        case "order_set_assembly_date_action": return AppIcons.add
        case "order_change_assembly_date_action": return AppIcons.refresh
        case "assembly_plan_link_order_action": return AppIcons.add
        case "assembly_plan_delete_action": return AppIcons.trash
        case "order_clear_assembly_date_action": return AppIcons.clear
        default: return ""
        }
    }
    function press(action) {
        if (column.interactive)
            column.triggered(action)
    }

    Repeater {
        model: column.buttons

        delegate: Loader {
            id: slot

            required property var modelData

            width: column.width
            sourceComponent: modelData.style === 0 ? primaryButton : modelData.style === 2 ? destructiveButton : secondaryButton

            Component {
                id: primaryButton
                AppPrimaryButton {
                    objectName: "assemblyPlanAction_" + slot.modelData.action
                    isDark: column.isDark
                    text: column.labelOf(slot.modelData)
                    iconGlyph: column.iconOf(slot.modelData)
                    pressAction: () => column.press(slot.modelData.action)
                }
            }
            Component {
                id: secondaryButton
                AppSecondaryButton {
                    objectName: "assemblyPlanAction_" + slot.modelData.action
                    expand: true
                    isDark: column.isDark
                    text: column.labelOf(slot.modelData)
                    iconGlyph: column.iconOf(slot.modelData)
                    pressAction: () => column.press(slot.modelData.action)
                }
            }
            Component {
                id: destructiveButton
                AppDestructiveSecondaryButton {
                    objectName: "assemblyPlanAction_" + slot.modelData.action
                    isDark: column.isDark
                    text: column.labelOf(slot.modelData)
                    iconGlyph: column.iconOf(slot.modelData)
                    pressAction: () => column.press(slot.modelData.action)
                }
            }
        }
    }
}
