import QtQuick
import QtQuick.Controls
import Quorvalin

// The copy (outline) and close (primary) buttons of the error dialog: at least 44 high, padded
// 16 by 10, corner radius 14.
Button {
    id: button

    property bool primary: false
    property bool isDark: false
    property bool showCopyIcon: false
    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property color foreground: primary ? "#FFFFFF" : colors.textPrimary

    implicitHeight: Math.max(44, contentItem.implicitHeight + topPadding + bottomPadding)
    leftPadding: 16
    rightPadding: 16
    topPadding: 10
    bottomPadding: 10


    background: Rectangle {
        radius: 14
        color: button.primary ? button.colors.accent : button.colors.card
        border.width: button.primary ? 0 : 1
        border.color: button.colors.outline
        opacity: button.down ? 0.85 : 1
    }

    contentItem: Row {
        spacing: 8
        // Centred in the button's width.
        leftPadding: Math.max(0, (button.availableWidth - implicitWidthOfContent) / 2)
        readonly property real implicitWidthOfContent: (button.showCopyIcon ? 18 + spacing : 0) + label.implicitWidth

        // TEMPORARY copy symbol drawn with two outlines, until the icon font's glyph is available.
        Item {
            visible: button.showCopyIcon
            width: 18
            height: 18
            anchors.verticalCenter: parent.verticalCenter
            Rectangle { x: 5; y: 1; width: 11; height: 13; radius: 2; color: "transparent"; border.width: 1.6; border.color: button.foreground }
            Rectangle { x: 1; y: 5; width: 11; height: 13; radius: 2; color: button.primary ? button.colors.accent : button.colors.card; border.width: 1.6; border.color: button.foreground }
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            font.family: "Inter"
            font.pixelSize: 14
            font.weight: Font.DemiBold
            font.capitalization: Font.MixedCase
            color: button.foreground
        }
    }
}
