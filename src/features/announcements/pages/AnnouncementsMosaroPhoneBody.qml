import QtQuick
import Quorvalin

// The announcements page under the composition's phone-style sub-page chrome: the skeleton
// while the first data loads; then, for composers, the composition compose form with its push
// preview, and the history or the inbox as cards under a section label.
Item {
    id: body

    property bool isLoading: false
    property bool isDark: false
    property bool composes: false
    property bool isAdministrator: false
    property var composeController: null
    property var adminAnnouncements: []
    property var inboxAnnouncements: []
    property string senderDisplayName
    property string cooldownText
    property bool isSending: false
    property var formChangedAction: null
    property var sendAction: null
    property var openAction: null
    property real topInset: 0
    readonly property alias listView: list

    objectName: "announcementsMosaroPhoneBody"

    AnnouncementsPageSkeleton {
        anchors.fill: parent
        visible: body.isLoading
        isDark: body.isDark
        composes: body.composes
        subpageChrome: true
        topInset: body.topInset
    }

    Flickable {
        id: list
        anchors.fill: parent
        visible: !body.isLoading
        contentWidth: width
        contentHeight: column.implicitHeight + body.topInset + 32
        boundsBehavior: Flickable.DragAndOvershootBounds
        flickableDirection: Flickable.VerticalFlick
        clip: true

        Column {
            id: column
            y: body.topInset
            width: list.width

            Loader {
                width: parent.width
                active: body.composes
                visible: active
                sourceComponent: Column {
                    width: column.width
                    AnnouncementComposeMosaroForm {
                        width: parent.width
                        isDark: body.isDark
                        controller: body.composeController
                        senderDisplayName: body.senderDisplayName
                        cooldownText: body.cooldownText
                        isSending: body.isSending
                        showsPreview: true
                        formChangedAction: body.formChangedAction
                        sendAction: body.sendAction
                    }
                    Item { width: 1; height: 20 }
                }
            }
            MosaroSectionLabel {
                width: parent.width
                isDark: body.isDark
                text: LabelTranslation.translate(body.isAdministrator ? "announcement_history_title" : "announcement_inbox_title")
            }
            AdminHistoryList {
                width: parent.width
                visible: body.isAdministrator
                isDark: body.isDark
                announcements: body.isAdministrator ? body.adminAnnouncements : []
                openAction: body.openAction
            }
            InboxList {
                width: parent.width
                visible: !body.isAdministrator
                isDark: body.isDark
                announcements: body.isAdministrator ? [] : body.inboxAnnouncements
                openAction: body.openAction
            }
        }
    }
}
