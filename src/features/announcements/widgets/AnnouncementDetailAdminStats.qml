import QtQuick
import Quorvalin

// The delivery figures of an announcement, for root users and managers only: targeting,
// recipients, devices reached, users reached in the inbox only, failed devices, and the users
// without push token behind a toggle. Follows the live record in place.
Column {
    id: stats

    property bool isDark: false
    // The detail controller's texts of the shown announcement (targetingSummary,
    // recipientCountText, deliveredDevicesText, skippedNoTokenCount, skippedNoTokenText,
    // failedDeviceCount, failedDevicesText).
    property var announcement: ({})
    // The recipients without a push token by name (their ids where no name is known).
    property var noTokenUserNames: []
    property bool showsFigures: false
    property bool expanded: false
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    function text(name) {
        const value = announcement ? announcement[name] : undefined
        return value === undefined || value === null ? "" : String(value)
    }
    function count(name) {
        const value = announcement ? announcement[name] : 0
        return typeof value === "number" ? value : 0
    }

    objectName: "announcementDetailAdminStats"
    visible: showsFigures

    SettingsGroupedSectionCard {
        width: parent.width
        isDark: stats.isDark
        titleKey: "announcement_detail_delivery_title"

        AnnouncementDetailMetaRow {
            width: parent.width
            isDark: stats.isDark
            label: LabelTranslation.translate("announcement_detail_targeting")
            value: stats.text("targetingSummary")
        }
        AnnouncementDetailMetaRow {
            width: parent.width
            isDark: stats.isDark
            label: LabelTranslation.translate("announcement_detail_recipients")
            value: stats.text("recipientCountText")
        }
        AnnouncementDetailMetaRow {
            width: parent.width
            isDark: stats.isDark
            label: LabelTranslation.translate("announcement_status_sent")
            value: stats.text("deliveredDevicesText")
        }
        AnnouncementDetailMetaRow {
            objectName: "announcementDetailNoTokenRow"
            width: parent.width
            visible: stats.count("skippedNoTokenCount") > 0
            isDark: stats.isDark
            label: LabelTranslation.translate("announcement_detail_no_token_recipients")
            value: stats.text("skippedNoTokenText")
        }
        AnnouncementDetailMetaRow {
            objectName: "announcementDetailFailedRow"
            width: parent.width
            visible: stats.count("failedDeviceCount") > 0
            isDark: stats.isDark
            label: LabelTranslation.translate("announcement_status_failed")
            value: stats.text("failedDevicesText")
        }
        Item {
            objectName: "announcementDetailNoTokenToggle"
            width: parent.width
            height: visible ? Math.max(toggleIcon.implicitHeight, toggleText.implicitHeight) + 16 : 0
            visible: stats.noTokenUserNames.length > 0
            Accessible.role: Accessible.Button
            Accessible.name: toggleText.text
            Accessible.onPressAction: stats.expanded = !stats.expanded

            AppItemRipple {
                anchors.fill: parent
                isDark: stats.isDark
                cornerRadius: 8
            }
            TapHandler {
                onTapped: stats.expanded = !stats.expanded
            }
            Text {
                id: toggleIcon
                anchors.verticalCenter: parent.verticalCenter
                text: stats.expanded ? AppIcons.chevronUp : AppIcons.chevronDown
                color: stats.tokens.textSecondary
                font.family: AppIcons.fontFamily
                font.pixelSize: 18
            }
            Text {
                id: toggleText
                x: toggleIcon.width + 6
                width: parent.width - x
                anchors.verticalCenter: parent.verticalCenter
                text: LabelTranslation.translate("announcement_detail_no_token_recipients")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: stats.tokens.textPrimary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 12
                font.weight: Font.Medium
            }
        }
        Repeater {
            model: stats.expanded ? stats.noTokenUserNames : []
            Text {
                required property var modelData
                objectName: "announcementDetailNoTokenName"
                width: parent ? parent.width : 0
                leftPadding: 24
                topPadding: 2
                bottomPadding: 2
                text: modelData
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: stats.tokens.textMuted
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 12
            }
        }
    }
}
