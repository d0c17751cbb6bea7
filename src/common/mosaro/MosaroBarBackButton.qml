import QtQuick
import Quorvalin

// The back arrow of a sub-screen bar: a 24 px left arrow in a 40 × 40 circle with a round
// ripple; a tap calls tapAction.
Item {
    id: back

    property bool isDark: false
    property color color: MosaroColorTokens.resolve(isDark).textPrimary
    property var tapAction: null

    function activate() {
        if (typeof tapAction === "function")
            tapAction()
    }

    implicitWidth: 40
    implicitHeight: 40
    activeFocusOnTab: typeof tapAction === "function"
    Accessible.role: Accessible.Button
    Accessible.onPressAction: activate()
    Keys.onReturnPressed: (event) => { activate(); event.accepted = true }
    Keys.onEnterPressed: (event) => { activate(); event.accepted = true }
    Keys.onSpacePressed: (event) => { activate(); event.accepted = true }

    AppItemRipple {
        anchors.fill: parent
        isDark: back.isDark
        cornerRadius: width / 2
        foreground: back.color
    }
    AppFontIcon {
        anchors.centerIn: parent
        glyph: AppIcons.arrowLeft
        size: 24
        color: back.color
    }
    AppFocusOutline {
        isDark: back.isDark
        targetRadius: back.width / 2
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        objectName: "backTap"
        onTapped: back.activate()
    }
}
