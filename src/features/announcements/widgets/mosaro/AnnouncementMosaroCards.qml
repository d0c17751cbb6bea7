import QtQuick
import Quorvalin

// Announcements as composition list cards 8 apart, or the empty text centred when there are
// none. `announcements`: an array of announcement maps or a list model with the same roles.
Column {
    id: list

    property bool isDark: false
    property var announcements: []
    property string languageCode: "en"
    // Empty: an empty list shows nothing.
    property string emptyKey
    // Admin history: targeting summary and status; inbox: unread chip.
    property bool historyStyle: false
    // Ids the user has read (array or an object keyed by id); only the inbox reads it.
    property var readIds: []
    // function(announcement)
    property var openAction: null
    readonly property int count: repeater.count

    function isRead(id) {
        if (!readIds)
            return false
        if (typeof readIds.indexOf === "function")
            return readIds.indexOf(id) >= 0
        return readIds[id] === true
    }

    spacing: 8

    Text {
        objectName: "announcementListEmpty"
        width: parent.width
        visible: list.count === 0 && list.emptyKey !== ""
        topPadding: 24
        bottomPadding: 24
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: list.emptyKey !== "" ? LabelTranslation.translate(list.emptyKey) : ""
        textFormat: Text.PlainText
        color: MosaroColorTokens.resolve(list.isDark).textSecondary
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 14
    }
    Repeater {
        id: repeater
        model: list.announcements

        AnnouncementsMosaroListCard {
            required property var model
            readonly property var entry: model.modelData !== undefined ? model.modelData : model

            width: list.width
            isDark: list.isDark
            title: entry.title || ""
            preview: AnnouncementListTexts.preview(entry.body || "")
            sender: entry.sentByDisplayName || ""
            dateText: AnnouncementListTexts.dateTextOf(entry.sentAt, entry.createdAt, list.languageCode)
            chipText: list.historyStyle ? (entry.targetingSummary || "") : ""
            status: list.historyStyle ? entry.status : undefined
            unread: !list.historyStyle && !list.isRead(entry.id)
            tapAction: typeof list.openAction === "function" ? () => list.openAction(entry) : null
        }
    }
}
