import QtQuick
import Quorvalin

// One tile of a Mosaro list: the card colour, or the accent tint when selected; rounded (18
// unless given), with a border only when a border colour is given. A tap action gives it a
// ripple clipped to its shape and runs on tap; without one it is inert.
Rectangle {
    id: tile

    property bool isDark: false
    property bool selected: false
    property var tapAction: null
    property real leftPadding: 16
    property real topPadding: 14
    property real rightPadding: 16
    property real bottomPadding: 14
    // Transparent: no border.
    property color borderColor: "transparent"
    property real borderWidth: 1.5
    property real cornerRadius: 18
    default property alias content: holder.data

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property bool hasAction: typeof tapAction === "function"

    function activate() {
        if (hasAction)
            tapAction()
    }

    implicitWidth: holder.contentImplicitWidth + leftPadding + rightPadding
    implicitHeight: holder.contentImplicitHeight + topPadding + bottomPadding
    radius: cornerRadius
    color: selected ? colors.accentSoft : colors.card
    border.width: borderColor.a > 0 ? borderWidth : 0
    border.color: borderColor
    Accessible.role: hasAction ? Accessible.Button : Accessible.Pane
    Accessible.onPressAction: activate()

    AppItemRipple {
        objectName: "tileRipple"
        anchors.fill: parent
        visible: tile.hasAction
        enabled: tile.hasAction
        isDark: tile.isDark
        cornerRadius: tile.cornerRadius
        foreground: tile.colors.textPrimary
    }
    MosaroContentHolder {
        id: holder
        x: tile.leftPadding
        y: tile.topPadding
        width: Math.max(0, tile.width - tile.leftPadding - tile.rightPadding)
        height: Math.max(0, tile.height - tile.topPadding - tile.bottomPadding)
    }
    HoverHandler {
        enabled: tile.hasAction
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        objectName: "tileTap"
        enabled: tile.hasAction
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: tile.activate()
    }
}
