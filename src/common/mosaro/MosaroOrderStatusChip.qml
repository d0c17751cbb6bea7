import QtQuick
import Quorvalin

// The state of an order: a 7 px dot and a bold 12 px label on the state's tint. As narrow as its
// content; given less room, the label shrinks while the dot keeps its size.
Rectangle {
    id: chip

    property string label
    property int variant: MosaroOrderStatusVariant.Accepted
    property bool isDark: false

    readonly property var style: MosaroOrderStatusChipStyle.resolve(isDark, variant)
    readonly property real labelStart: 9 + 7 + 6

    implicitWidth: labelStart + text.implicitWidth + 9
    implicitHeight: Math.max(7, text.implicitHeight) + 2 * 5
    radius: 10
    color: style.background

    Rectangle {
        objectName: "statusDot"
        x: chip.LayoutMirroring.enabled ? chip.width - 9 - width : 9
        anchors.verticalCenter: parent.verticalCenter
        width: 7
        height: 7
        radius: 3.5
        color: chip.style.dot
    }
    MosaroSingleLineText {
        id: text
        objectName: "chipLabel"
        x: chip.LayoutMirroring.enabled ? 9 : chip.labelStart
        y: 5
        width: Math.max(0, chip.width - chip.labelStart - 9)
        height: Math.max(0, chip.height - 2 * 5)
        text: chip.label
        color: chip.style.foreground
        font.pixelSize: 12
        font.weight: Font.Bold
        alignment: chip.LayoutMirroring.enabled ? (Qt.AlignRight | Qt.AlignVCenter) : (Qt.AlignLeft | Qt.AlignVCenter)
    }
}
