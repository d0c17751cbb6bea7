import QtQuick
import Quorvalin

// Announcements as composition list cards 8 apart, or the empty text centred when there are
// none. `announcements`: an AnnouncementListModel, or an array of maps with its role names.
Column {
    id: list

    property bool isDark: false
    property var announcements: []
    // Empty: an empty list shows nothing.
    property string emptyKey
    // Admin history: targeting summary and status; inbox: unread chip.
    property bool historyStyle: false
    // function(row)
    property var openAction: null
    readonly property int count: repeater.count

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
            required property int index
            readonly property var entry: model.modelData !== undefined ? model.modelData : model

            width: list.width
            isDark: list.isDark
            title: entry.title || ""
            preview: entry.preview || ""
            sender: entry.senderName || ""
            dateText: entry.dateText || ""
            chipText: list.historyStyle ? (entry.targetingSummary || "") : ""
            status: list.historyStyle ? entry.status : undefined
            unread: !list.historyStyle && entry.isUnread === true
            tapAction: typeof list.openAction === "function" ? () => list.openAction(index) : null
        }
    }
}
