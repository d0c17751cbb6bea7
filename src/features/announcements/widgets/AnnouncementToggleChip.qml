import QtQuick
import Quorvalin

// One choice of a chip group: the label on one line in a rounded shape, accent and white when
// selected, neutral otherwise.
Rectangle {
    id: chip

    property bool isDark: false
    property string label
    property bool selected: false
    // function()
    property var tapAction: null
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    function activate() {
        if (typeof tapAction === "function")
            tapAction()
    }

    objectName: "announcementToggleChip"
    implicitWidth: Math.ceil(chipLabel.implicitWidth) + 24
    implicitHeight: Math.ceil(chipLabel.implicitHeight) + 14
    radius: height / 2
    color: selected ? tokens.accent : tokens.surfaceMuted
    border.width: selected ? 0 : 1
    border.color: tokens.border
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.onPressAction: activate()

    AppItemRipple {
        anchors.fill: parent
        isDark: chip.isDark
        cornerRadius: chip.radius
    }
    TapHandler {
        onTapped: chip.activate()
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    Text {
        id: chipLabel
        x: 12
        width: chip.width - 24
        anchors.verticalCenter: parent.verticalCenter
        text: chip.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: chip.selected ? "white" : chip.tokens.textPrimary
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 13
        font.weight: Font.Medium
    }
}
