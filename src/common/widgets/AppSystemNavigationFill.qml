import QtQuick
import Quorvalin

// A gradient band over a tall bottom system inset (40 or more), at the window's bottom edge
// even when the content above is lifted for the keyboard. Below 40 it is empty. Takes no input.
Item {
    id: root

    property bool isDark: false
    property real bottomInset: 0
    property real keyboardLift: 0
    readonly property bool shown: bottomInset >= 40
    readonly property color scaffold: MosaroColorTokens.resolve(isDark).scaffold

    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.bottomMargin: -keyboardLift
    height: shown ? bottomInset : 0
    visible: shown

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(root.scaffold.r, root.scaffold.g, root.scaffold.b, 0.45) }
            GradientStop { position: 1; color: Qt.rgba(root.scaffold.r, root.scaffold.g, root.scaffold.b, 0.82) }
        }
    }
}
