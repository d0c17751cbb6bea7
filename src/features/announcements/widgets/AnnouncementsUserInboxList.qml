import QtQuick
import Quorvalin

// The announcements that reached the signed-in user, newest sent first, unread ones marked. Until
// the read ids have arrived every row counts as unread.
AnnouncementRowsBlock {
    objectName: "announcementsUserInboxList"
    historyStyle: false
    emptyKey: "announcement_inbox_empty"
}
