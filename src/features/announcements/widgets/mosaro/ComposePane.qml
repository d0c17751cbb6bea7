import QtQuick
import Quorvalin

// The wide page's middle pane: the compose form without its preview, which has a pane of its own.
Rectangle {
    id: pane

    property bool isDark: false
    property var composeController: null
    property string senderDisplayName
    property string cooldownText
    property bool isSending: false
    property var formChangedAction: null
    property var sendAction: null
    property real topInset: 24
    readonly property alias listView: list

    objectName: "composePane"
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
                captionKey: "settings_announcements"
                titleKey: "announcement_compose_title"
            }
            AnnouncementComposeMosaroForm {
                width: parent.width
                isDark: pane.isDark
                controller: pane.composeController
                senderDisplayName: pane.senderDisplayName
                cooldownText: pane.cooldownText
                isSending: pane.isSending
                showsPreview: false
                formChangedAction: pane.formChangedAction
                sendAction: pane.sendAction
            }
        }
    }
}
