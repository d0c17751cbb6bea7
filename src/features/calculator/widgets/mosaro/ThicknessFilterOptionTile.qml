import QtQuick
import QtQuick.Layouts
import Quorvalin

// One stock thickness in the override sheet: its text and a checkbox; the tile and the box both
// run the action.
MosaroListTile {
    id: tile

    property string label

    objectName: "thicknessOptionTile"
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected

    RowLayout {
        spacing: 12

        Text {
            objectName: "thicknessOptionLabel"
            Layout.fillWidth: true
            text: tile.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: tile.colors.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 15
            font.weight: tile.selected ? Font.Medium : Font.Normal
        }
        MosaroCheckbox {
            objectName: "thicknessOptionCheckbox"
            isDark: tile.isDark
            checked: tile.selected
            changeAction: () => tile.activate()
        }
    }
}
