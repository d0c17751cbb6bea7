import QtQuick
import Quorvalin

// A 22 × 22 square checkbox (radius 7): accent with a white check when checked, else the card
// colour. It shows only what its owner passes: a tap asks changeAction for the opposite value.
Rectangle {
    id: box

    property bool checked: false
    property bool isDark: false
    property var changeAction: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    function toggle() {
        if (typeof changeAction === "function")
            changeAction(!checked)
    }

    implicitWidth: 22
    implicitHeight: 22
    radius: 7
    color: checked ? colors.accent : colors.card
    Accessible.role: Accessible.Button
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.onPressAction: toggle()
    Accessible.onToggleAction: toggle()

    AppItemRipple {
        anchors.fill: parent
        isDark: box.isDark
        cornerRadius: box.radius
        foreground: box.checked ? "white" : box.colors.textPrimary
    }
    AppFontIcon {
        objectName: "checkboxCheck"
        anchors.centerIn: parent
        visible: box.checked
        glyph: AppIcons.check
        size: 16
        color: "white"
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        objectName: "checkboxTap"
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: box.toggle()
    }
}
