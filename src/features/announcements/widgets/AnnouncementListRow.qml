import QtQuick
import Quorvalin

// One announcement in a grouped list: the unread badge and the status chip above the title, the
// preview (two lines), the meta line and, when given, an extra line (the targeting summary). The
// tap highlight keeps to the list's outer corners (roundTop, roundBottom).
Item {
    id: row

    property bool isDark: false
    property string title
    property string preview
    property string sender
    property string dateText
    property string extraLine
    // A send status (name or position), or undefined.
    property var status
    property bool roundTop: false
    property bool roundBottom: false
    property var tapAction: null
    property bool showsDivider: false
    property bool showsStatus: false
    property bool unread: false
    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    readonly property bool hasStatus: showsStatus && AnnouncementListTexts.statusName(status) !== ""

    component UnreadListBadge: Rectangle {
        property bool isDark: false
        objectName: "announcementUnreadBadge"
        implicitWidth: Math.ceil(badgeLabel.implicitWidth) + 12
        implicitHeight: badgeLabel.implicitHeight + 4
        radius: 6
        color: MosaroColorTokens.resolve(isDark).danger
        Text {
            id: badgeLabel
            anchors.centerIn: parent
            text: LabelTranslation.translate("announcement_list_unread_badge")
            textFormat: Text.PlainText
            color: "white"
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 10
            font.weight: Font.Medium
            font.capitalization: Font.MixedCase
        }
    }

    component StatusChip: DashboardListRowChip {
        property bool isDark: false
        property var status
        objectName: "announcementStatusChip"
        label: LabelTranslation.translate(AnnouncementListTexts.statusLabelKey(status))
        textColor: AnnouncementListTexts.statusColor(status)
        fillColor: AnnouncementListTexts.statusFill(status, isDark)
        fontWeight: Font.Normal
    }

    objectName: "announcementListRow"
    implicitHeight: column.implicitHeight + 24 + (showsDivider ? 1 : 0)

    AppItemRipple {
        anchors.fill: parent
        anchors.bottomMargin: row.showsDivider ? 1 : 0
        visible: typeof row.tapAction === "function"
        isDark: row.isDark
        groupPosition: row.roundTop && row.roundBottom ? AppItemRippleGeometry.Only
                       : row.roundTop ? AppItemRippleGeometry.First
                       : row.roundBottom ? AppItemRippleGeometry.Last : AppItemRippleGeometry.Middle
    }
    TapHandler {
        enabled: typeof row.tapAction === "function"
        onTapped: row.tapAction()
    }

    Column {
        id: column
        x: 16
        y: 12
        width: parent.width - 32
        spacing: 3

        Row {
            width: parent.width
            spacing: 6
            UnreadListBadge {
                id: unreadBadge
                visible: row.unread
                isDark: row.isDark
                anchors.verticalCenter: parent.verticalCenter
            }
            StatusChip {
                id: statusChip
                visible: row.hasStatus
                isDark: row.isDark
                status: row.status
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                objectName: "announcementRowTitle"
                width: parent.width - (unreadBadge.visible ? unreadBadge.width + 6 : 0)
                       - (statusChip.visible ? statusChip.width + 6 : 0)
                anchors.verticalCenter: parent.verticalCenter
                text: row.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: row.tokens.textPrimary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 13
                font.weight: Font.Medium
            }
        }
        Text {
            objectName: "announcementRowPreview"
            width: parent.width
            visible: text !== ""
            text: row.preview
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: row.tokens.textSecondary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 12
        }
        Text {
            objectName: "announcementRowMeta"
            width: parent.width
            text: AnnouncementListTexts.metaLine(row.dateText, row.sender)
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: row.tokens.textSecondary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 10
        }
        Text {
            objectName: "announcementRowExtra"
            width: parent.width
            visible: row.extraLine !== ""
            text: row.extraLine
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: row.tokens.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 10
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        visible: row.showsDivider
        color: row.tokens.divider
    }
}
