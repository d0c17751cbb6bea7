import QtQuick
import Quorvalin

// One segment of the Mosaro segmented rows and choice toggles: radius 10, the label (13, medium)
// on one line that shrinks to fit; accent with a white label when selected.
Rectangle {
    id: segment

    property bool isDark: false
    property string label
    property bool selected: false
    property color unselectedBackground: colors.card
    property color unselectedLabelColor: colors.textMuted
    property var tapAction: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    function activate() {
        if (typeof tapAction === "function")
            tapAction()
    }

    implicitWidth: text.implicitWidth + 2 * 4
    implicitHeight: text.implicitHeight + 2 * 8
    radius: 10
    color: selected ? colors.accent : unselectedBackground
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.onPressAction: activate()

    AppItemRipple {
        anchors.fill: parent
        isDark: segment.isDark
        cornerRadius: segment.radius
        foreground: segment.selected ? "white" : segment.colors.textPrimary
    }
    MosaroSingleLineText {
        id: text
        objectName: "segmentLabel"
        x: 4
        y: 8
        width: Math.max(0, segment.width - 2 * 4)
        height: Math.max(0, segment.height - 2 * 8)
        text: segment.label
        color: segment.selected ? "white" : segment.unselectedLabelColor
        font.pixelSize: 13
        font.weight: Font.Medium
        alignment: Qt.AlignCenter
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        objectName: "segmentTap"
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: segment.activate()
    }
}
