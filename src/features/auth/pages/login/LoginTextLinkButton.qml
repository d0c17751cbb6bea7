import QtQuick
import QtQuick.Templates as T
import Quorvalin

// A small text button of the sign-in form (the forgot-password link).
T.Button {
    id: link

    property bool isDark: false
    property var pressAction: null
    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

    padding: 8
    hoverEnabled: true
    implicitWidth: Math.ceil(label.implicitWidth) + leftPadding + rightPadding
    implicitHeight: Math.max(36, label.implicitHeight + topPadding + bottomPadding)
    onClicked: {
        if (typeof pressAction === "function")
            pressAction()
    }

    background: Rectangle {
        radius: link.kit.buttonRadius
        color: link.hovered || link.down ? link.kit.colors.muted : "transparent"

        AppFocusOutline {
            focusItem: link
            isDark: link.isDark
            targetRadius: parent.radius
        }
    }
    contentItem: Text {
        id: label
        text: link.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 13
        font.weight: Font.Medium
        color: AppUiColorConstants.actionBg(link.isDark)
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
