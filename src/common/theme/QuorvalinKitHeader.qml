import QtQuick
import Quorvalin

// A header of the kit: a leading action, the title (root 24 / 600, nested 20 / 500) and trailing
// actions.
Item {
    id: header

    property bool isDark: false
    property bool isRoot: false
    property string title
    property alias leading: leadingSlot.data
    property alias trailing: trailingSlot.data
    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property var titleStyle: isRoot ? kit.headerStyle.rootTitle : kit.headerStyle.nestedTitle

    implicitHeight: 56
    implicitWidth: 320

    Row {
        id: leadingSlot
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        id: titleText
        anchors.left: leadingSlot.right
        // The kit's gap of 16 after a leading action: a nested header that moves its title 12
        // toward the start still leaves it clear of the back arrow.
        anchors.leftMargin: leadingSlot.width > 0 ? 16 : 8
        anchors.right: trailingSlot.left
        anchors.verticalCenter: parent.verticalCenter
        text: header.title
        font: header.titleStyle.font
        color: header.titleStyle.color
        lineHeight: header.titleStyle.heightFactor > 0 ? header.titleStyle.heightFactor : 1.0
        elide: Text.ElideRight
    }
    Row {
        id: trailingSlot
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
    }
}
