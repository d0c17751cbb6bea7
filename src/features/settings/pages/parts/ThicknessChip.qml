import QtQuick
import Quorvalin

// A tappable sheet thickness: an inventory chip (larger, with its price as a second line) or an
// option of a thickness picker (compact, the label alone). Selected chips are drawn in the
// accent colour, the others on the surface with a thin border.
Rectangle {
    id: chip

    enum Kind { Inventory, Option }

    property string label
    property string secondLine
    property bool isDark: false
    property bool selected: false
    property int kind: ThicknessChip.Option
    property var tapAction: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property bool inventoryKind: kind === ThicknessChip.Inventory
    readonly property bool twoLines: inventoryKind && secondLine.length > 0

    objectName: "thicknessChip"
    implicitWidth: Math.ceil(Math.max(labelText.implicitWidth, twoLines ? secondText.implicitWidth : 0)) + (inventoryKind ? 32 : 24)
    implicitHeight: twoLines ? 54 : (inventoryKind ? 40 : 34)
    radius: inventoryKind ? 12 : 17
    color: selected ? colors.accentSoft : colors.card
    border.width: selected ? 2 : 1
    border.color: selected ? colors.accent : colors.border
    Accessible.role: Accessible.Button
    Accessible.name: twoLines ? label + ", " + secondLine : label
    Accessible.onPressAction: chip.tap()

    function tap() {
        if (typeof tapAction === "function")
            tapAction()
    }

    Column {
        anchors.centerIn: parent
        spacing: 2

        Text {
            id: labelText
            anchors.horizontalCenter: parent.horizontalCenter
            text: chip.label
            color: chip.selected ? chip.colors.accent : chip.colors.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: chip.twoLines ? 15 : 13
            font.weight: chip.twoLines || chip.selected ? Font.Bold : Font.DemiBold
        }

        Text {
            id: secondText
            visible: chip.twoLines
            anchors.horizontalCenter: parent.horizontalCenter
            text: chip.secondLine
            color: chip.selected ? chip.colors.accent : chip.colors.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 11
            font.weight: Font.Medium
        }
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    TapHandler {
        onTapped: chip.tap()
    }
}
