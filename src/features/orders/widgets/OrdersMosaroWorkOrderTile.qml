import QtQuick
import Quorvalin

// The compact work-order badge of order cards: the number and, for a revised order, the
// revision line under it, in the caller's accent colour on the badge ground of the brightness.
Item {
    id: tile

    property bool isDark: false
    property string number
    // Empty: no revision line.
    property string revisionLine
    property color color: "#0858E6"
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    objectName: "ordersMosaroWorkOrderTile"
    implicitWidth: 58
    implicitHeight: lines.implicitHeight + 12

    // The ground is drawn here: `color` names the accent of the text.
    Rectangle {
        anchors.fill: parent
        radius: 10
        color: tile.tokens.surfaceMuted
    }

    Column {
        id: lines
        anchors.centerIn: parent
        width: parent.width - 8
        spacing: 1

        MosaroSingleLineText {
            objectName: "workOrderNumber"
            width: parent.width
            text: tile.number
            color: tile.color
            font.pixelSize: 15
            font.weight: Font.Medium
        }
        MosaroSingleLineText {
            objectName: "workOrderRevisionLine"
            visible: tile.revisionLine !== ""
            width: parent.width
            text: tile.revisionLine
            color: tile.color
            font.pixelSize: 11
            font.weight: Font.DemiBold
        }
    }
}
