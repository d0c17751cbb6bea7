import QtQuick
import Quorvalin

// One section of the bill: its title with the number of rows shown, above a rounded group of
// its rows. Without rows it takes no space at all.
Column {
    id: section

    property bool isDark: false
    // A BomLineRowsModel.
    property var rows: null
    // Opening a column, the title has no space above it.
    property bool isFirstInColumn: false

    readonly property int shownCount: rows ? rows.count : 0
    readonly property bool shown: shownCount > 0

    objectName: "bomSection"
    visible: shown
    spacing: 0

    MosaroSectionHeader {
        objectName: "bomSectionHeader"
        width: parent.width
        isDark: section.isDark
        topPadding: section.isFirstInColumn ? 0 : 18
        title: section.rows ? LabelTranslation.translate(section.rows.titleKey) : ""
        trailingText: LabelTranslation.translate("bom_section_line_count").replace("{count}", section.shownCount)
    }
    MosaroSettingsGroup {
        objectName: "bomSectionGroup"
        width: parent.width
        isDark: section.isDark

        Repeater {
            model: section.rows

            BomMosaroLineRow {
                required property int index
                required property string name
                required property string thicknessText
                required property string quantityText
                required property string totalText
                required property string unitPriceText
                required property string weightText
                isDark: section.isDark
                showDivider: index > 0
                lineName: name
                thickness: thicknessText
                quantity: quantityText
                total: totalText
                unitPrice: unitPriceText
                weight: weightText
            }
        }
    }
}
