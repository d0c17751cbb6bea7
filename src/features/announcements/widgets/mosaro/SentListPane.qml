import QtQuick
import Quorvalin

// The wide page's left pane: the company's announcements as cards, newest first.
Rectangle {
    id: pane

    property bool isDark: false
    property var announcements: []
    property var openAction: null
    property real topInset: 24
    readonly property alias listView: list

    objectName: "sentListPane"
    color: MosaroColorTokens.resolve(isDark).scaffold

    Flickable {
        id: list
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + pane.topInset + 88
        boundsBehavior: Flickable.DragAndOvershootBounds
        flickableDirection: Flickable.VerticalFlick
        clip: true

        Column {
            id: column
            x: 16
            y: pane.topInset
            width: list.width - 32

            PaneHeader {
                width: parent.width
                isDark: pane.isDark
                captionKey: "settings_section_administration"
                titleKey: "settings_announcements"
            }
            AnnouncementMosaroCards {
                objectName: "sentListCards"
                width: parent.width
                isDark: pane.isDark
                historyStyle: true
                emptyKey: ""
                announcements: pane.announcements
                openAction: pane.openAction
            }
        }
    }
}
