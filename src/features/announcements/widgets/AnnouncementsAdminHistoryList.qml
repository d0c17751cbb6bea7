import QtQuick
import Quorvalin

// Every announcement of the company, newest first, for root users and managers: status, targeting
// summary, the sent or else the creation time. Until the history has delivered it shows the empty
// text.
AnnouncementRowsBlock {
    objectName: "announcementsAdminHistoryList"
    historyStyle: true
    emptyKey: "announcement_history_empty"
}
