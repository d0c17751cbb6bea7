import QtQuick
import Quorvalin

// The minus or plus of a module stepper: 34 × 34 on the card colour with an 18 px icon.
Rectangle {
    id: button

    property bool isDark: false
    property string icon
    property var tapAction: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    function activate() {
        if (typeof tapAction === "function")
            tapAction()
    }

    implicitWidth: 34
    implicitHeight: 34
    radius: 10
    color: colors.card
    Accessible.role: Accessible.Button
    Accessible.onPressAction: activate()

    Behavior on color {
        ColorAnimation { duration: 200 }
    }

    AppItemRipple {
        anchors.fill: parent
        isDark: button.isDark
        cornerRadius: button.radius
        foreground: button.colors.textPrimary
    }
    AppFontIcon {
        anchors.centerIn: parent
        glyph: button.icon
        size: 18
        color: button.colors.textPrimary
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        objectName: "stepperButtonTap"
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: button.activate()
    }
}
