import QtQuick
import Quorvalin
import QuorvalinPreview

// The notification preferences page of a signed-in member over a stored document, light or dark:
// `member`: manager or production (enterProductionStages alone); `loading`: the skeleton;
// `edited`: one switch changed, so that Save is enabled.
//   scripts/screenshot --page tests/preview/notifications/NotificationPreferencesPreview.qml --size 390x844
//   scripts/screenshot --page tests/preview/notifications/NotificationPreferencesPreview.qml --size 1280x800 -- dark=true loading=true
Item {
    id: preview

    property bool dark: false
    property bool loading: false
    property bool edited: false
    property string member: "manager"

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        const fixtures = NotificationPreferencesPreviewFixtures
        fixtures.reset()
        fixtures.signIn(member === "production" ? { enterProductionStages: true } : { isManager: true })
        fixtures.store({ orderRevisions: false })
        fixtures.holdLoads(loading)
        loader.active = true
    }

    Rectangle {
        anchors.fill: parent
        color: MosaroColorTokens.resolve(preview.dark).scaffold
    }
    Loader {
        id: loader
        anchors.fill: parent
        active: false
        source: Qt.resolvedUrl("../../../src/features/notifications/pages/notification_preferences/NotificationPreferencesPage.qml")
    }
    Timer {
        interval: 300
        running: preview.edited && loader.status === Loader.Ready
        onTriggered: loader.item.controller.setPreferenceLocal(false, 0)
    }
}
