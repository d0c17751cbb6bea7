import QtQuick
import Quorvalin

// The delivery figures of an announcement, for root users and managers only: targeting,
// recipients, devices reached, users reached in the inbox only, failed devices, and the users
// without push token behind a toggle. Follows the live record in place.
Column {
    id: stats

    property bool isDark: false
    // The shown announcement's map (targetingSummary, resolvedRecipientCount, the delivery counts,
    // skippedNoTokenUserIds).
    property var announcement: null
    // User id -> display name.
    property var userNames: ({})
    // The signed-in user's role decides whether anything shows.
    property bool isAdministrator: false
    property bool expanded: false
    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    readonly property var noTokenIds: announcement && announcement.skippedNoTokenUserIds
                                      ? announcement.skippedNoTokenUserIds : []

    function count(name) {
        const value = announcement ? announcement[name] : 0
        return typeof value === "number" ? value : 0
    }
    function resolveUserName(id) {
        const name = userNames ? userNames[id] : undefined
        const trimmed = typeof name === "string" ? name.trim() : ""
        return trimmed !== "" ? trimmed : id
    }
    function formatCount(key, value) {
        return LabelTranslation.translate(key).replace("{count}", String(value))
    }

    objectName: "announcementDetailAdminStats"
    visible: isAdministrator && announcement !== null

    SettingsGroupedSectionCard {
        width: parent.width
        isDark: stats.isDark
        titleKey: "announcement_detail_delivery_title"

        AnnouncementDetailMetaRow {
            width: parent.width
            isDark: stats.isDark
            label: LabelTranslation.translate("announcement_detail_targeting")
            value: stats.announcement ? (stats.announcement.targetingSummary || "") : ""
        }
        AnnouncementDetailMetaRow {
            width: parent.width
            isDark: stats.isDark
            label: LabelTranslation.translate("announcement_detail_recipients")
            value: String(stats.count("resolvedRecipientCount"))
        }
        AnnouncementDetailMetaRow {
            width: parent.width
            isDark: stats.isDark
            label: LabelTranslation.translate("announcement_status_sent")
            value: stats.formatCount("announcement_detail_delivered_devices", stats.count("deliveredDeviceCount"))
        }
        AnnouncementDetailMetaRow {
            objectName: "announcementDetailNoTokenRow"
            width: parent.width
            visible: stats.count("skippedNoTokenCount") > 0
            isDark: stats.isDark
            label: LabelTranslation.translate("announcement_detail_no_token_recipients")
            value: stats.formatCount("announcement_detail_skipped_no_token", stats.count("skippedNoTokenCount"))
        }
        AnnouncementDetailMetaRow {
            objectName: "announcementDetailFailedRow"
            width: parent.width
            visible: stats.count("failedDeviceCount") > 0
            isDark: stats.isDark
            label: LabelTranslation.translate("announcement_status_failed")
            value: stats.formatCount("announcement_detail_failed_devices", stats.count("failedDeviceCount"))
        }
        Item {
            objectName: "announcementDetailNoTokenToggle"
            width: parent.width
            height: visible ? Math.max(toggleIcon.implicitHeight, toggleText.implicitHeight) + 12 : 0
            visible: stats.noTokenIds.length > 0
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
            model: stats.expanded ? stats.noTokenIds : []
            Text {
                required property var modelData
                objectName: "announcementDetailNoTokenName"
                width: parent.width
                leftPadding: 24
                topPadding: 2
                bottomPadding: 2
                text: stats.resolveUserName(modelData)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: stats.tokens.textMuted
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 12
            }
        }
    }
}
