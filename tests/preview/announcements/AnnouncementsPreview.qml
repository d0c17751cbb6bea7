import QtQuick
import Quorvalin
import "../../features/announcements"

// Review page for the announcement screens. `view`: page (the pane as the settings hub opens
// it, in the layout the window size gives), standard (the single-column body, which windows
// without the composition's sub-page chrome get), composition (the three-pane page alone),
// detail or skeleton; `role`: manager or reader; `dataSet`: full or empty; `mode`: all, users or
// permissions; `cooldown`; `sending`; `detail`: shown, notFound or denied; `expanded` (the users
// without push token); `dark`; `lang`: en, tr or de.
//   scripts/screenshot --page tests/preview/announcements/AnnouncementsPreview.qml --size 1440x900 -- role=manager
//   scripts/screenshot --page tests/preview/announcements/AnnouncementsPreview.qml --size 390x844 -- view=detail dark=true
Rectangle {
    id: root

    property bool dark: false
    property string lang: "en"
    property string view: "page"
    property string role: "manager"
    property string dataSet: "full"
    property string mode: "all"
    property bool cooldown: false
    property bool sending: false
    property string detail: "shown"
    property bool expanded: false
    readonly property bool manager: role === "manager"

    readonly property var historyRows: [
        { announcementId: "a1", title: "Yeni üretim planı yayında", preview: "Mart ayı üretim planı güncellendi; montaj ekipleri yeni tarihleri uygulamadan görebilir. Sorular için üretim…",
          senderName: "Melis Aydın", dateText: "17.03.2026 09:12", sentDateText: "17.03.2026 09:12",
          targetingSummary: "All active users (12)", status: 1, statusLabelKey: "announcement_status_sent" },
        { announcementId: "a2", title: "Depo sayımı cuma günü", preview: "Cuma 14:00'te depo sayımı yapılacak. Lütfen açık siparişlerin malzemelerini ayırın.",
          senderName: "Melis Aydın", dateText: "14.03.2026 16:40", sentDateText: "14.03.2026 16:40",
          targetingSummary: "Manager Permission, Enter Production Stages (4 active)", status: 2, statusLabelKey: "announcement_status_partial" },
        { announcementId: "a3", title: "Fiyat listesi güncellemesi", preview: "Galvaniz panel fiyatları %6 arttı.",
          senderName: "Cem Arslan", dateText: "10.03.2026 11:05", sentDateText: "",
          targetingSummary: "3 selected users (3 active)", status: 3, statusLabelKey: "announcement_status_failed" },
        { announcementId: "a4", title: "Bakım: sistem pazar günü kapalı", preview: "Pazar 02:00-04:00 arası bakım yapılacak.",
          senderName: "Cem Arslan", dateText: "08.03.2026 18:30", sentDateText: "",
          targetingSummary: "All active users (12)", status: 0, statusLabelKey: "announcement_status_pending" }
    ]
    readonly property var inboxRows: [
        { announcementId: "a1", title: "Yeni üretim planı yayında", preview: historyRows[0].preview, senderName: "Melis Aydın",
          dateText: "17.03.2026 09:12", sentDateText: "17.03.2026 09:12", isUnread: true },
        { announcementId: "a2", title: "Depo sayımı cuma günü", preview: historyRows[1].preview, senderName: "Melis Aydın",
          dateText: "14.03.2026 16:40", sentDateText: "14.03.2026 16:40", isUnread: false },
        { announcementId: "a5", title: "Yılbaşı tatili", preview: "31 Aralık ve 1 Ocak'ta üretim yapılmayacaktır.", senderName: "Cem Arslan",
          dateText: "02.01.2026 08:00", sentDateText: "02.01.2026 08:00", isUnread: false }
    ]

    color: MosaroColorTokens.resolve(dark).scaffold

    FakeAnnouncementComposeController {
        id: compose
        titleText: root.dataSet === "full" ? "Yeni üretim planı" : ""
        bodyText: root.dataSet === "full" ? "Nisan planı yayında; montaj ekipleri tarihleri uygulamadan görebilir." : ""
        users: [
            { id: "me", name: "Melis Aydın", email: "melis@firma.test" },
            { id: "u1", name: "Çağla Demir", email: "cagla@firma.test", isManager: true },
            { id: "u2", name: "İlker Yıldız", email: "ilker@firma.test", enterProductionStages: true },
            { id: "u3", name: "Ahmet Kaya", email: "ahmet@firma.test", enterProductionStages: true },
            { id: "u4", name: "", email: "selin@firma.test" },
            { id: "u5", name: "Burak Şahin", email: "burak@firma.test" },
            { id: "u6", name: "Zeynep Koç", email: "zeynep@firma.test" },
            { id: "u7", name: "Oğuz Çelik", email: "oguz@firma.test" },
            { id: "u8", name: "Deniz Er", email: "deniz@firma.test", active: false }
        ]
    }
    FakeAnnouncementsPageController {
        id: pageState
        composeController: compose
        historyController: root.dataSet === "full" ? root.historyRows : []
        inboxController: root.dataSet === "full" ? root.inboxRows : []
        isLoading: root.view === "skeleton"
        isSending: root.sending
        mayCompose: root.manager
        senderDisplayName: root.manager ? "Melis Aydın" : "İlker Yıldız"
        cooldownRemainingText: root.cooldown ? "4:05" : ""
    }
    FakeAnnouncementDetailController {
        id: detailState
        viewState: root.detail === "shown" ? 1 : root.detail === "denied" ? 2 : 0
        showsDeliveryFigures: root.manager
        announcement: ({
            id: "a2",
            title: "Depo sayımı cuma günü",
            body: "Cuma 14:00'te depo sayımı yapılacak. Lütfen açık siparişlerin malzemelerini ayırın ve sayım listesini depo sorumlusuna teslim edin.\n\nTeşekkürler.",
            senderName: "Melis Aydın",
            dateText: "14.03.2026 16:40",
            statusLabelKey: "announcement_status_partial",
            targetingSummary: "Manager Permission, Enter Production Stages (4 active)",
            recipientCountText: "4",
            deliveredDevicesText: "5 devices received push",
            skippedNoTokenCount: 2,
            skippedNoTokenText: "2 users without push token",
            failedDeviceCount: 1,
            failedDevicesText: "1 device delivery failures"
        })
        noTokenUserNames: ["Ahmet Kaya", "u4-7f3c"]
    }

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        AppSettings.locale = Qt.locale(lang)
        compose.setTargetingMode(["all", "users", "permissions"].indexOf(mode))
        if (mode === "users") {
            compose.toggleUser("u1")
            compose.toggleUser("u3")
        } else if (mode === "permissions") {
            compose.togglePermission("isManager")
            compose.togglePermission("enterProductionStages")
        }
        loader.active = true
    }

    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: root.view === "composition" ? compositionView : root.view === "detail" ? detailView
                         : root.view === "standard" ? standardView : pageView
    }
    Component {
        id: pageView
        AnnouncementsPage { pageController: pageState }
    }
    Component {
        id: standardView
        SettingsMosaroSubPageHost {
            id: host
            isDark: root.dark
            titleKey: "settings_announcements"
            autoHideChrome: false
            SettingsSingleColumnPageBody {
                anchors.fill: parent
                AnnouncementsPageBody {
                    anchors.fill: parent
                    isDark: root.dark
                    composes: root.manager
                    isAdministrator: root.manager
                    composeController: compose
                    adminAnnouncements: pageState.historyController
                    inboxAnnouncements: pageState.inboxController
                    senderDisplayName: pageState.senderDisplayName
                    cooldownText: pageState.cooldownRemainingText
                    isSending: root.sending
                    topInset: host.contentTopInset
                }
            }
        }
    }
    Component {
        id: compositionView
        AnnouncementsMosaroCompositionPage {
            isDark: root.dark
            isLoading: false
            metrics: ({ width: root.width, height: root.height })
            composeController: compose
            adminAnnouncements: pageState.historyController
            senderDisplayName: pageState.senderDisplayName
            cooldownText: pageState.cooldownRemainingText
            isSending: root.sending
        }
    }
    Component {
        id: detailView
        AnnouncementDetailPage {
            announcementId: "a2"
            detailController: detailState
            Component.onCompleted: {
                if (root.expanded)
                    expandTimer.start()
            }
        }
    }
    function findByName(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const children = item.children || []
        for (let i = 0; i < children.length; ++i) {
            const found = findByName(children[i], name)
            if (found)
                return found
        }
        return null
    }
    Timer {
        id: expandTimer
        interval: 200
        onTriggered: {
            const stats = root.findByName(loader.item, "announcementDetailAdminStats")
            if (stats)
                stats.expanded = true
        }
    }
}
