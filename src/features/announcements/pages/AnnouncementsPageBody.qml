import QtQuick
import Quorvalin

// The announcements page in the standard layout: the skeleton while the first data loads;
// then, for composers, the compose form, and the company's history (administrators) or the
// user's inbox on a titled card, in a list with the settings insets.
Item {
    id: body

    property bool isLoading: false
    property bool isDark: false
    property bool composes: false
    property bool isAdministrator: false
    property var composeController: null
    // The history's and the inbox's announcements (arrays of maps or list models).
    property var adminAnnouncements: []
    property var inboxAnnouncements: []
    property string senderDisplayName
    // The time left before the next send ("4:05"); empty when none remains.
    property string cooldownText
    property bool isSending: false
    property var formChangedAction: null
    property var sendAction: null
    // function(row)
    property var openAction: null
    property real topInset: 0
    readonly property alias listView: list
    readonly property var listPadding: SettingsUiLayoutConstants.listScrollPaddingOf(
                                           AppUiLayoutConstants.edgeInsets(0, topInset, 0, 0))

    objectName: "announcementsPageBody"

    AnnouncementsPageSkeleton {
        anchors.fill: parent
        visible: body.isLoading
        isDark: body.isDark
        composes: body.composes
        topInset: body.topInset
    }

    Flickable {
        id: list
        anchors.fill: parent
        visible: !body.isLoading
        contentWidth: width
        contentHeight: column.implicitHeight + body.listPadding.top + body.listPadding.bottom
        boundsBehavior: Flickable.DragAndOvershootBounds
        flickableDirection: Flickable.VerticalFlick
        clip: true

        Column {
            id: column
            x: body.listPadding.left
            y: body.listPadding.top
            width: list.width - body.listPadding.left - body.listPadding.right
            spacing: 8

            Loader {
                width: parent.width
                active: body.composes
                visible: active
                sourceComponent: AnnouncementComposeForm {
                    width: column.width
                    isDark: body.isDark
                    controller: body.composeController
                    senderDisplayName: body.senderDisplayName
                    cooldownText: body.cooldownText
                    isSending: body.isSending
                    formChangedAction: body.formChangedAction
                    sendAction: body.sendAction
                }
            }
            SettingsGroupedSectionCard {
                width: parent.width
                isDark: body.isDark
                titleKey: body.isAdministrator ? "announcement_history_title" : "announcement_inbox_title"
                inCard: false

                AnnouncementsAdminHistoryList {
                    width: parent.width
                    visible: body.isAdministrator
                    isDark: body.isDark
                    announcements: body.isAdministrator ? body.adminAnnouncements : []
                    openAction: body.openAction
                }
                AnnouncementsUserInboxList {
                    width: parent.width
                    visible: !body.isAdministrator
                    isDark: body.isDark
                    announcements: body.isAdministrator ? [] : body.inboxAnnouncements
                    openAction: body.openAction
                }
            }
        }
    }
}
