import QtQuick
import QtQuick.Controls
import Quorvalin

// The announcements pane of the settings hub. Root users and managers compose and see the
// company's history; everyone else sees the announcements that reached them. Composers in a
// window wide enough for three panes (outside the hub's single-pane scope) get the wide page;
// otherwise the phone-style body where the composition's sub-page chrome is used, else the
// single-column body.
Item {
    id: page

    readonly property bool isDark: AppSettings.isDark
    readonly property string languageCode: AppSettings.numberLangCode
    // The page's state (an AnnouncementsPageController); previews and tests hand in their own,
    // otherwise the page makes one when it is built.
    property var pageController: null
    property var metrics: ({
        width: Window.window ? Window.window.width : page.width,
        height: Window.window ? Window.window.height : page.height
    })
    readonly property bool composes: pageController ? pageController.mayCompose === true : false
    // "composition", "phone" or "single".
    readonly property string layoutKind: composes && MosaroMultiPaneRules.shouldUse(page, metrics)
                                         && AppShellLayout.usesThreePaneCompositionOf(metrics)
                                         ? "composition"
                                         : MosaroPhoneLayout.usesMosaroSubpageChrome(metrics) ? "phone" : "single"
    readonly property alias layoutItem: layoutLoader.item

    // A row of the history or the inbox: its record goes along, so that a deleted announcement
    // still shows.
    function openDetail(model, row) {
        if (!model || typeof model.announcementIdAt !== "function")
            return
        SettingsNavLinkPush.push(page, Qt.resolvedUrl("AnnouncementDetailPage.qml"), {
            announcementId: model.announcementIdAt(row),
            initialAnnouncement: model.announcementAt(row)
        })
    }
    function send() {
        if (pageController)
            pageController.send(page)
    }
    // Stops the tick and the live queries; results that arrive later drop their success
    // messages. The controller may already be gone when the page is destroyed with its parent.
    function close() {
        if (pageController && typeof pageController.close === "function")
            pageController.close()
    }

    objectName: "announcementsPage"
    Component.onCompleted: {
        if (!pageController)
            pageController = controllerComponent.createObject(page)
        pageController.isShown = true
        pageController.open()
    }
    Component.onDestruction: close()
    StackView.onRemoved: close()

    Binding {
        target: page.pageController
        property: "languageCode"
        value: page.languageCode
        when: page.pageController !== null
    }
    Connections {
        target: AuthController
        function onCurrentUserChanged() {
            if (page.pageController)
                page.pageController.refreshUser()
        }
    }

    Component {
        id: controllerComponent
        AnnouncementsPageController {}
    }

    Loader {
        id: layoutLoader
        anchors.fill: parent
        active: page.pageController !== null && page.pageController.hasUser
        sourceComponent: page.layoutKind === "composition" ? compositionPage : hostedPage
    }

    Component {
        id: compositionPage
        AnnouncementsMosaroCompositionPage {
            isDark: page.isDark
            isLoading: page.pageController.isLoading
            metrics: page.metrics
            composeController: page.pageController.composeController
            adminAnnouncements: page.pageController.historyController
            senderDisplayName: page.pageController.senderDisplayName
            cooldownText: page.pageController.cooldownRemainingText
            isSending: page.pageController.isSending
            sendAction: () => page.send()
            openAction: row => page.openDetail(page.pageController.historyController, row)
        }
    }

    Component {
        id: hostedPage
        SettingsMosaroSubPageHost {
            id: host
            readonly property bool phone: page.layoutKind === "phone"
            isDark: page.isDark
            titleKey: "settings_announcements"
            useTitleCase: false
            autoHideChrome: phone
            scrollView: bodyLoader.item ? bodyLoader.item.listView : null

            Loader {
                id: bodyLoader
                anchors.fill: parent
                sourceComponent: host.phone ? phoneBody : singleBody
            }
            Component {
                id: phoneBody
                AnnouncementsMosaroPhoneBody {
                    isLoading: page.pageController.isLoading
                    isDark: page.isDark
                    composes: page.composes
                    isAdministrator: page.composes
                    composeController: page.pageController.composeController
                    adminAnnouncements: page.pageController.historyController
                    inboxAnnouncements: page.pageController.inboxController
                    senderDisplayName: page.pageController.senderDisplayName
                    cooldownText: page.pageController.cooldownRemainingText
                    isSending: page.pageController.isSending
                    sendAction: () => page.send()
                    openAction: row => page.openDetail(page.composes ? page.pageController.historyController
                                                                        : page.pageController.inboxController, row)
                    topInset: host.contentTopInset
                }
            }
            Component {
                id: singleBody
                SettingsSingleColumnPageBody {
                    readonly property alias listView: standardBody.listView
                    AnnouncementsPageBody {
                        id: standardBody
                        anchors.fill: parent
                        isLoading: page.pageController.isLoading
                        isDark: page.isDark
                        composes: page.composes
                        isAdministrator: page.composes
                        composeController: page.pageController.composeController
                        adminAnnouncements: page.pageController.historyController
                        inboxAnnouncements: page.pageController.inboxController
                        senderDisplayName: page.pageController.senderDisplayName
                        cooldownText: page.pageController.cooldownRemainingText
                        isSending: page.pageController.isSending
                        sendAction: () => page.send()
                        openAction: row => page.openDetail(page.composes ? page.pageController.historyController
                                                                            : page.pageController.inboxController, row)
                        topInset: host.contentTopInset
                    }
                }
            }
        }
    }
}
