import QtQuick
import Quorvalin

// Announcements as AnnouncementListRows on one rounded card (the outer corners 18), a divider
// under every row but the last, or the empty text centred and muted when there are none.
// `announcements`: an array of announcement maps or a list model with the same roles.
Item {
    id: block

    property bool isDark: false
    property var announcements: []
    property string languageCode: "en"
    property string emptyKey
    // Admin history: the sent time or else the creation time, the targeting summary and the
    // status; inbox: the sent time only, the unread badge.
    property bool historyStyle: false
    // Ids the user has read (array or an object keyed by id); only the inbox reads it.
    property var readIds: []
    // function(announcement)
    property var openAction: null
    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    readonly property int count: repeater.count

    function isRead(id) {
        if (!readIds)
            return false
        if (Array.isArray(readIds))
            return readIds.indexOf(id) >= 0
        if (typeof readIds.indexOf === "function")
            return readIds.indexOf(id) >= 0
        return readIds[id] === true
    }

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
                    preview: AnnouncementListTexts.preview(entry.body || "")
                    sender: entry.sentByDisplayName || ""
                    dateText: block.historyStyle
                              ? AnnouncementListTexts.dateTextOf(entry.sentAt, entry.createdAt, block.languageCode)
                              : AnnouncementListTexts.dateText(entry.sentAt, block.languageCode)
                    extraLine: block.historyStyle ? (entry.targetingSummary || "") : ""
                    status: entry.status
                    showsStatus: block.historyStyle
                    unread: !block.historyStyle && !block.isRead(entry.id)
                    roundTop: index === 0
                    roundBottom: index === repeater.count - 1
                    showsDivider: index < repeater.count - 1
                    tapAction: typeof block.openAction === "function" ? () => block.openAction(entry) : null
                }
            }
        }
    }
}
