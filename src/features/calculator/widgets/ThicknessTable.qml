import QtQuick
import Quorvalin

// The components card: the sheet thickness of the roof, every wall layer and the base, with the
// total sheet weight. In the share image (sharePreview) rows are plain and there is no reset;
// elsewhere overridden thicknesses stand out and a manager may tap a row to choose another.
TcDashboardPanel {
    id: table

    property bool sharePreview: false

    readonly property bool dark: ConfiguratorShareThemeScope.isDark
    readonly property bool canEdit: !sharePreview && AppSettings.isManager
    readonly property real gap: sharePreview ? 2 : 6
    readonly property var tokens: MosaroColorTokens.resolve(dark)

    objectName: "thicknessTable"
    isDark: dark
    titleKey: "configurator_section_thickness"
    contentInsets: ({ left: 18, top: 12, right: 18, bottom: 12 })

    Column {
        ThicknessTableHeader {
            width: parent.width
            isDark: table.dark
        }
        Item { width: 1; height: table.gap }
        Rectangle { width: parent.width; height: 1; color: table.tokens.divider }
        Item {
            visible: !table.sharePreview
            height: 2
        }
        Repeater {
            model: ThicknessTableModel {
                id: rows
            }
            delegate: ThicknessTableDataRow {
                id: dataRow
                required label
                required quantityText
                required thicknessText
                required property real thicknessMm
                required property bool overridden
                required property int targetKind
                required property int layerIndex

                objectName: "thicknessRow"
                width: parent ? parent.width : 0
                isDark: table.dark
                highlighted: !table.sharePreview && overridden
                tapAction: table.canEdit
                           ? () => ThicknessOverrideSheet.show(dataRow.label, dataRow, dataRow.targetKind,
                                                               dataRow.layerIndex, dataRow.thicknessMm)
                           : null
            }
        }
        Item {
            visible: resetButton.visible
            width: 1
            height: table.gap
        }
        ConfiguratorTextButton {
            id: resetButton
            objectName: "thicknessResetButton"
            visible: table.canEdit && TankConfigController.hasThicknessOverrides
            x: -8
            isDark: table.dark
            text: LabelTranslation.translate("configurator_thickness_reset_defaults")
            tapAction: () => TankConfigController.resetThicknessOverrides()
        }
        Item { width: 1; height: table.gap }
        Rectangle { width: parent.width; height: 1; color: table.tokens.divider }
        Item { width: 1; height: table.gap }
        ThicknessTableFooter {
            width: parent.width
            isDark: table.dark
            weightText: rows.weightText
        }
    }
}
