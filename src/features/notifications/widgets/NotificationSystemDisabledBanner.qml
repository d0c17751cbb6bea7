import QtQuick
import Quorvalin

// Push notifications are off: a warning card with the action that turns them on (or opens the
// system settings) and the hint where the categories are chosen. The hub shows it only when the
// permission prompt asks for it, which the desktop never does.
Rectangle {
    id: banner

    property bool isDark: false
    // function(): the enable action.
    property var action: null
    property bool busy: false
    property bool opensSettings: false

    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    objectName: "notificationSystemDisabledBanner"
    implicitHeight: column.implicitHeight + 2 * 14
    radius: 18
    color: tokens.warningSoft
    border.width: 1
    border.color: Qt.rgba(tokens.warning.r, tokens.warning.g, tokens.warning.b, 0.45)

    Column {
        id: column
        x: 14
        y: 14
        width: banner.width - 28
        spacing: 10

        Item {
            width: parent.width
            height: Math.max(icon.height, message.implicitHeight)

            AppFontIcon {
                id: icon
                glyph: AppIcons.warning
                size: 20
                color: banner.tokens.warning
            }
            Text {
                id: message
                x: icon.width + 10
                width: parent.width - x
                text: LabelTranslation.translate("notifications_system_disabled_banner")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: banner.tokens.warningText
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 13
                font.weight: Font.Medium
            }
        }

        Item {
            width: parent.width
            height: button.implicitHeight

            AppPrimaryButton {
                id: button
                objectName: "notificationSystemDisabledAction"
                anchors.right: parent.right
                isDark: banner.isDark
                text: LabelTranslation.translate(banner.opensSettings ? "notifications_open_settings_action" : "notifications_enable_action")
                loading: banner.busy
                pressAction: typeof banner.action === "function" && !banner.busy ? () => banner.action() : null
            }
        }

        Text {
            width: parent.width
            text: LabelTranslation.translate("notifications_settings_banner_hint")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: banner.tokens.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 12
        }
    }
}
