import QtQuick
import Quorvalin

// One announcement as a composition list tile: title, meta line and chevron on one baseline,
// the preview (three lines) below, then the unread, summary and status chips when there are any.
MosaroListTile {
    id: card

    property string title
    property string preview
    property string sender
    property string dateText
    property string chipText
    // A send status (name or position), or undefined.
    property var status
    property bool unread: false
    readonly property bool hasStatus: AnnouncementListTexts.statusName(status) !== ""
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    objectName: "announcementsMosaroListCard"

    Column {
        width: parent.width
        spacing: 0

        Item {
            width: parent.width
            height: Math.max(titleText.implicitHeight, metaText.implicitHeight, chevron.implicitHeight)

            Text {
                id: titleText
                objectName: "announcementCardTitle"
                width: Math.max(0, parent.width - 8 - metaText.width - 4 - chevron.width)
                text: card.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: card.tokens.textPrimary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 15
                font.weight: Font.Bold
            }
            Text {
                id: metaText
                objectName: "announcementCardMeta"
                anchors.right: chevron.left
                anchors.rightMargin: 4
                anchors.baseline: titleText.baseline
                width: Math.min(Math.ceil(implicitWidth), parent.width * 0.55)
                text: AnnouncementListTexts.metaLine(card.dateText, card.sender)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: card.tokens.textMuted
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 12
            }
            Text {
                id: chevron
                anchors.right: parent.right
                anchors.verticalCenter: titleText.verticalCenter
                text: AppIcons.chevronRight
                color: card.tokens.textMuted
                font.family: AppIcons.fontFamily
                font.pixelSize: 16
            }
        }
        Text {
            objectName: "announcementCardPreview"
            width: parent.width
            topPadding: 4
            visible: text !== ""
            text: card.preview
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            lineHeight: 1.4
            color: card.tokens.textSecondary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 13
        }
        Item {
            width: parent.width
            height: 10
            visible: chips.visible
        }
        Flow {
            id: chips
            width: parent.width
            spacing: 6
            visible: card.unread || card.chipText !== "" || card.hasStatus

            MosaroAttributeChip {
                objectName: "announcementCardUnread"
                visible: card.unread
                isDark: card.isDark
                variant: MosaroAttributeChipVariant.Red
                label: LabelTranslation.translate("announcement_list_unread_badge")
            }
            MosaroAttributeChip {
                objectName: "announcementCardSummary"
                visible: card.chipText !== ""
                width: Math.min(implicitWidth, chips.width)
                isDark: card.isDark
                variant: MosaroAttributeChipVariant.Accent
                label: card.chipText
            }
            MosaroOrderStatusChip {
                objectName: "announcementCardStatus"
                visible: card.hasStatus
                isDark: card.isDark
                variant: AnnouncementListTexts.statusChipVariant(card.status)
                label: LabelTranslation.translate(AnnouncementListTexts.statusLabelKey(card.status))
            }
        }
    }
}
