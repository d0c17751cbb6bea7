import QtQuick
import Quorvalin

// A chip under a percent stepper: adds a preset or resets. A chip that is not offered looks
// disabled and does nothing; the reset chip's label is warning-coloured. Enter activates it.
Rectangle {
    id: chip

    property bool isDark: false
    property string label
    property bool offered: true
    property bool warningLabel: false
    property var tapAction: null

    readonly property bool active: offered && typeof tapAction === "function"
    readonly property var colors: MosaroColorTokens.resolve(isDark)

    implicitHeight: Math.max(36, labelText.implicitHeight + 16)
    radius: 8
    color: active ? colors.card : colors.surfaceSubtle
    border.width: 1
    border.color: active ? colors.borderStrong : colors.border
    opacity: active ? 1 : 0.55
    activeFocusOnTab: active
    AppFocusOutline {
        isDark: chip.isDark
        targetRadius: chip.radius
    }
    Accessible.role: Accessible.Button
    Accessible.name: label

    Behavior on color { ColorAnimation { duration: 150 } }
    Behavior on border.color { ColorAnimation { duration: 150 } }
    Behavior on opacity { NumberAnimation { duration: 150 } }

    function activate() {
        if (chip.active)
            chip.tapAction()
    }

    Keys.onReturnPressed: activate()
    Keys.onEnterPressed: activate()

    Text {
        id: labelText
        objectName: "chipLabel"
        anchors.centerIn: parent
        width: parent.width - 8
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: chip.label
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: !chip.active ? chip.colors.textHint : chip.warningLabel ? chip.colors.warningText : chip.colors.textPrimary
        Behavior on color { ColorAnimation { duration: 150 } }
    }

    TapHandler {
        enabled: chip.active
        onTapped: chip.activate()
    }
    HoverHandler {
        enabled: chip.active
        cursorShape: Qt.PointingHandCursor
    }
}
