import QtQuick
import Quorvalin

// The signed-in user's announcements as composition cards, unread ones marked.
AnnouncementMosaroCards {
    objectName: "inboxList"
    historyStyle: false
    emptyKey: "announcement_inbox_empty"
}
