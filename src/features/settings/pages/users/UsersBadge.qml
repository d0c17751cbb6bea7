import QtQuick

// A permission badge: its label at 10 px in its colour on the same colour at 15 %.
Rectangle {
    id: badge

    property string label
    property color badgeColor: "grey"

    implicitWidth: text.implicitWidth + 12
    implicitHeight: text.implicitHeight + 4
    radius: 6
    color: Qt.rgba(badgeColor.r, badgeColor.g, badgeColor.b, 0.15)

    Text {
        id: text
        anchors.centerIn: parent
        text: badge.label
        color: badge.badgeColor
        font.pixelSize: 10
        font.weight: Font.DemiBold
    }
}
