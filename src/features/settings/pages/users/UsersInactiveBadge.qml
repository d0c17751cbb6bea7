import QtQuick
import Quorvalin

// "Inactive": the mark of a member whose access is switched off, in red.
Rectangle {
    id: badge

    property bool isDark: false
    readonly property var colors: UsersController.inactiveBadgeColors(isDark)

    objectName: "usersInactiveBadge"
    implicitWidth: text.implicitWidth + 12
    implicitHeight: text.implicitHeight + 4
    radius: 6
    color: colors.background
    border.width: 1
    border.color: colors.border

    Text {
        id: text
        anchors.centerIn: parent
        text: LabelTranslation.translate("badge_inactive")
        color: badge.colors.text
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        font.weight: Font.Bold
    }
}
