import QtQuick
import Quorvalin

// A step button of the period navigator: 36 × 36, radius 10, a chevron (18) pointing back or
// forward, grey while its step is not allowed. It takes taps in every state; the navigator
// decides what a tap does.
Rectangle {
    id: button

    property bool isDark: false
    property bool forward: false
    property bool stepAllowed: true
    property string accessibleLabel
    property var tapAction: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property bool pointsRight: forward !== LayoutMirroring.enabled

    function activate() {
        if (typeof tapAction === "function")
            tapAction()
    }

    implicitWidth: 36
    implicitHeight: 36
    radius: 10
    color: colors.border
    Accessible.role: Accessible.Button
    Accessible.name: accessibleLabel
    Accessible.onPressAction: activate()

    AppItemRipple {
        anchors.fill: parent
        isDark: button.isDark
        cornerRadius: button.radius
        foreground: button.colors.textPrimary
    }
    AppFontIcon {
        objectName: "periodNavChevron"
        anchors.centerIn: parent
        glyph: button.pointsRight ? AppIcons.chevronRight : AppIcons.chevronLeft
        size: 18
        color: button.stepAllowed ? button.colors.textPrimary : button.colors.textHint
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: button.activate()
    }
}
