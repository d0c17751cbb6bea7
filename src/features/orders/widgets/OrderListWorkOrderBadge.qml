import QtQuick
import Quorvalin

// The small work-order badge of order lists: the number (bold 12) and, when given, the
// revision line (semibold 9), both lifted by the optical offset, on the action colour.
Rectangle {
    id: badge

    property bool isDark: false
    property string number
    // Empty: no revision line.
    property string revisionLine
    readonly property var colors: OrderListBadges.workOrderColors(isDark)

    objectName: "orderListWorkOrderBadge"
    // From the number's own width: the lines take the badge's width, never the other way round.
    implicitWidth: Math.max(44, numberText.naturalWidth + 12)
    implicitHeight: lines.implicitHeight + 8
    radius: 6
    color: colors.fill

    Column {
        id: lines
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -0.46
        width: parent.width - 8

        MosaroSingleLineText {
            id: numberText
            width: parent.width
            text: badge.number
            color: badge.colors.text
            font.pixelSize: 12
            font.weight: Font.Bold
        }
        MosaroSingleLineText {
            visible: badge.revisionLine !== ""
            width: parent.width
            text: badge.revisionLine
            color: badge.colors.text
            font.pixelSize: 9
            font.weight: Font.DemiBold
        }
    }
}
