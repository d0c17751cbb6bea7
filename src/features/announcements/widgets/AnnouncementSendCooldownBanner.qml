import QtQuick
import Quorvalin

// While the five minutes between two sends run: a card with a clock and the time left.
Rectangle {
    id: banner

    property bool isDark: false
    // "4:05"
    property string remainingText
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    objectName: "announcementSendCooldownBanner"
    implicitHeight: Math.max(icon.implicitHeight, message.implicitHeight) + 24
    radius: 14
    color: tokens.warningSoft
    border.width: 1
    border.color: Qt.rgba(tokens.warning.r, tokens.warning.g, tokens.warning.b, 0.4)

    Text {
        id: icon
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        text: AppIcons.clockOutline
        color: banner.tokens.warningText
        font.family: AppIcons.fontFamily
        font.pixelSize: 20
    }
    Text {
        id: message
        objectName: "announcementCooldownText"
        x: icon.x + icon.width + 10
        width: banner.width - x - 14
        anchors.verticalCenter: parent.verticalCenter
        text: LabelTranslation.translate("announcement_send_cooldown_message").replace("{time}", banner.remainingText)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: banner.tokens.warningText
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 13
        font.weight: Font.Medium
    }
}
