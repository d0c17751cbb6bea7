import QtQuick
import Quorvalin

// The language and theme controls along the top of the one-column sign-in page, inside the top
// safe area, 12 from the sides and 8 from the top.
Item {
    id: root

    property bool isDark: false
    property real safeTop: 0

    objectName: "loginPreferenceToolbar"
    implicitHeight: safeTop + 8 + controls.implicitHeight

    LoginPreferenceControls {
        id: controls
        x: 12
        y: root.safeTop + 8
        width: root.width - 24
        isDark: root.isDark
        centered: false
    }
}
