import QtQuick
import Quorvalin

// The announcement a reader may see: its card (title, body, sender, date and, for root users and
// managers, the status) and under it the delivery figures, in a list with the settings insets.
Flickable {
    id: body

    property bool isDark: false
    // The detail controller's texts of the shown announcement (title, body, senderName,
    // dateText, statusLabelKey and the delivery figures).
    property var announcement: ({})
    property var noTokenUserNames: []
    // Root users and managers: the status line and the delivery figures.
    property bool isAdministrator: false
    property real topInset: 0
    readonly property var listPadding: SettingsUiLayoutConstants.listScrollPaddingOf(
                                           AppUiLayoutConstants.edgeInsets(0, topInset, 0, 0))
    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    readonly property string dateText: announcement && announcement.dateText ? announcement.dateText : ""

    objectName: "announcementDetailPageBody"
    contentWidth: width
    contentHeight: column.implicitHeight + listPadding.top + listPadding.bottom
    boundsBehavior: Flickable.DragAndOvershootBounds
    flickableDirection: Flickable.VerticalFlick
    clip: true

    Column {
        id: column
        x: body.listPadding.left
        y: body.listPadding.top
        width: body.width - body.listPadding.left - body.listPadding.right
        spacing: 12

        SettingsGroupedSectionCard {
            width: parent.width
            isDark: body.isDark
            titleKey: "announcement_detail_title"
            innerSpacing: 0

            Text {
                objectName: "announcementDetailTitle"
                width: parent.width
                text: body.announcement ? (body.announcement.title || "") : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: body.tokens.textPrimary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 18
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "announcementDetailBody"
                width: parent.width
                topPadding: 6
                bottomPadding: 12
                text: body.announcement ? (body.announcement.body || "") : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                lineHeight: 1.45
                color: body.tokens.textPrimary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 13
            }
            AnnouncementDetailMetaValue {
                width: parent.width
                isDark: body.isDark
                text: body.announcement ? (body.announcement.senderName || "") : ""
            }
            AnnouncementDetailMetaValue {
                objectName: "announcementDetailDate"
                width: parent.width
                visible: body.dateText !== ""
                isDark: body.isDark
                text: body.dateText
            }
            AnnouncementDetailMetaRow {
                objectName: "announcementDetailStatus"
                width: parent.width
                visible: body.isAdministrator
                isDark: body.isDark
                label: LabelTranslation.translate("announcement_detail_status")
                value: body.announcement && body.announcement.statusLabelKey ? LabelTranslation.translate(body.announcement.statusLabelKey) : ""
            }
        }
        AnnouncementDetailAdminStats {
            width: parent.width
            isDark: body.isDark
            announcement: body.announcement
            noTokenUserNames: body.noTokenUserNames
            showsFigures: body.isAdministrator
        }
    }
}
