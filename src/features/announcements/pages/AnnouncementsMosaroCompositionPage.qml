import QtQuick
import Quorvalin

// The announcements page for composers in a window wide enough for three panes: the company's
// announcements, the compose form, and the push preview with its recipients. The skeleton while
// the first data loads.
Item {
    id: composition

    property bool isDark: false
    property bool isLoading: false
    property var composeController: null
    property var adminAnnouncements: []
    property string senderDisplayName
    property string cooldownText
    property bool isSending: false
    property var formChangedAction: null
    property var sendAction: null
    property var openAction: null
    property var metrics: ({})

    objectName: "announcementsMosaroCompositionPage"

    AnnouncementsPageSkeleton {
        anchors.fill: parent
        visible: composition.isLoading
        isDark: composition.isDark
        composes: true
        subpageChrome: true
        topInset: 24
    }

    MosaroMultiPaneLayout {
        id: layout
        anchors.fill: parent
        visible: !composition.isLoading
        isDark: composition.isDark
        metrics: composition.metrics
        allowThreePanes: true
        primaryPane: sentPane
        secondaryPane: composePane
        tertiaryPane: previewPane

        MosaroPane {
            id: sentPane
            typeName: "announcementsSentList"
            component: Component {
                SentListPane {
                    isDark: composition.isDark
                    announcements: composition.adminAnnouncements
                    openAction: composition.openAction
                }
            }
        }
        MosaroPane {
            id: composePane
            typeName: "announcementsCompose"
            component: Component {
                ComposePane {
                    isDark: composition.isDark
                    composeController: composition.composeController
                    senderDisplayName: composition.senderDisplayName
                    cooldownText: composition.cooldownText
                    isSending: composition.isSending
                    formChangedAction: composition.formChangedAction
                    sendAction: composition.sendAction
                }
            }
        }
        MosaroPane {
            id: previewPane
            typeName: "announcementsPreview"
            component: Component {
                AnnouncementsMosaroPreviewPane {
                    isDark: composition.isDark
                    composeController: composition.composeController
                    senderDisplayName: composition.senderDisplayName
                }
            }
        }
    }
}
