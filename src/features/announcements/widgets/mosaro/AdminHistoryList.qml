import QtQuick
import Quorvalin

// The company's announcements as composition cards, for root users and managers.
AnnouncementMosaroCards {
    objectName: "adminHistoryList"
    historyStyle: true
    emptyKey: "announcement_history_empty"
}
