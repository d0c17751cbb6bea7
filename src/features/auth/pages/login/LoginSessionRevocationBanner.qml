import QtQuick
import Quorvalin

// Why the last session ended, over the bottom of the sign-in page until a sign-in succeeds:
// ended by an administrator, or taken over by another device (with its name and address when
// known). Nothing while there is no notice.
Item {
    id: root

    property bool isDark: false
    property real safeBottom: 0
    // The notice; the store's unless a preview sets them.
    property bool hasNotice: SessionRevocationNoticeStore.hasNotice
    property bool adminRevoked: SessionRevocationNoticeStore.adminRevoked
    property string deviceName: SessionRevocationNoticeStore.deviceName
    property string ip: SessionRevocationNoticeStore.ip

    readonly property var decoration: AppUiColorConstants.cardDecoration(isDark)

    objectName: "loginSessionRevocationBanner"
    visible: hasNotice
    implicitHeight: hasNotice ? card.height + 16 + safeBottom : 0

    Rectangle {
        id: card
        objectName: "loginSessionRevocationCard"
        x: 12
        y: 0
        width: root.width - 24
        height: lines.implicitHeight + 24
        radius: 8
        color: root.decoration.color
        border.width: 1.5
        border.color: "#DC2626"

        Column {
            id: lines
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 4

            Text {
                objectName: "sessionRevocationMessage"
                width: parent.width
                wrapMode: Text.Wrap
                text: LabelTranslation.translate(root.adminRevoked ? "session_revoked_by_admin_message"
                                                                   : "session_revoked_other_device_message")
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 14
                font.weight: Font.Medium
                color: AppUiColorConstants.textPrimary(root.isDark)
            }
            Text {
                objectName: "sessionRevocationDevice"
                visible: !root.adminRevoked && root.deviceName.length > 0
                width: parent.width
                wrapMode: Text.Wrap
                text: LabelTranslation.translate("session_revoked_device_label") + root.deviceName
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 13
                color: AppUiColorConstants.textMuted(root.isDark)
            }
            Text {
                objectName: "sessionRevocationIp"
                visible: !root.adminRevoked && root.ip.length > 0
                width: parent.width
                wrapMode: Text.Wrap
                text: LabelTranslation.translate("session_revoked_ip_label") + root.ip
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 13
                color: AppUiColorConstants.textMuted(root.isDark)
            }
        }
    }
}
