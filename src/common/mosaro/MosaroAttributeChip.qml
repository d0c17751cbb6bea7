import QtQuick
import Quorvalin

// A short label on a tinted background marking a property of a record (12 px, medium, one
// line that shrinks rather than wraps). On a selected list tile (onSelectedRow) it stands on the
// card colour.
Rectangle {
    id: chip

    property string label
    property int variant: MosaroAttributeChipVariant.Accent
    property bool isDark: false
    property bool onSelectedRow: false

    readonly property var style: MosaroAttributeChipStyle.resolve(isDark, variant, onSelectedRow)

    implicitWidth: text.implicitWidth + 2 * 8
    implicitHeight: text.implicitHeight + 2 * 4
    radius: 10
    color: style.background

    MosaroSingleLineText {
        id: text
        objectName: "chipLabel"
        x: 8
        y: 4
        width: Math.max(0, chip.width - 2 * 8)
        height: Math.max(0, chip.height - 2 * 4)
        text: chip.label
        color: chip.style.foreground
        font.pixelSize: 12
        font.weight: Font.Medium
        alignment: Qt.AlignCenter
    }
}
