import QtQuick
import Quorvalin

// Announcements as AnnouncementListRows on one rounded card (the outer corners 18), a divider
// under every row but the last, or the empty text centred and muted when there are none.
// `announcements`: an AnnouncementListModel, or an array of maps with its role names (title,
// preview, senderName, dateText, sentDateText, targetingSummary, status, isUnread).
Item {
    id: block

    property bool isDark: false
    property var announcements: []
    property string emptyKey
    // Admin history: the sent or else the creation time, the targeting summary and the status;
    // inbox: the sent time only and the unread badge.
    property bool historyStyle: false
    // function(row)
    property var openAction: null
    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    readonly property int count: repeater.count

    implicitHeight: count > 0 ? card.height : empty.implicitHeight

    Text {
        id: empty
        objectName: "announcementListEmpty"
        width: parent.width
        visible: block.count === 0
        topPadding: 24
        bottomPadding: 24
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: LabelTranslation.translate(block.emptyKey)
        textFormat: Text.PlainText
        color: block.tokens.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 13
    }

    Rectangle {
        id: card
        width: parent.width
        height: column.implicitHeight
        visible: block.count > 0
        radius: 18
        color: block.tokens.card
        border.width: 1
        border.color: block.tokens.border

        Column {
            id: column
            width: parent.width

            Repeater {
                id: repeater
                model: block.announcements

                AnnouncementListRow {
                    required property var model
                    required property int index
                    readonly property var entry: model.modelData !== undefined ? model.modelData : model

                    width: column.width
                    isDark: block.isDark
                    title: entry.title || ""
                    preview: entry.preview || ""
                    sender: entry.senderName || ""
                    dateText: (block.historyStyle ? entry.dateText : entry.sentDateText) || ""
                    extraLine: block.historyStyle ? (entry.targetingSummary || "") : ""
                    status: entry.status
                    showsStatus: block.historyStyle
                    unread: !block.historyStyle && entry.isUnread === true
                    roundTop: index === 0
                    roundBottom: index === repeater.count - 1
                    showsDivider: index < repeater.count - 1
                    tapAction: typeof block.openAction === "function" ? () => block.openAction(index) : null
                }
            }
        }
    }
}
