import QtQuick
import Quorvalin
import QuorvalinPreview

// The settings tab for a signed-in member: manager (root, archive e-mail row) or plain user,
// light or dark, optionally with a pane open beside the menu or a picker over it.
Item {
    id: preview

    property bool dark: false
    property bool manager: true
    property bool root: true
    // A SettingsPane value, or -1.
    property int pane: -1
    // "theme" or "language": that picker opens over the menu.
    property string sheet: ""
    // The users pane with the form of that member beside it ("new" adds one); the real pages.
    property string editor: ""

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        if (editor.length > 0) {
            PreviewFixtures.registerOwnSettingsPages(Qt.resolvedUrl("SettingsPanePlaceholder.qml"))
            PreviewFixtures.showUsers([
                { id: "m", name: "Melis Aydın", email: "melis@firma.test", isManager: true },
                { id: "c", name: "Çağla Demir", email: "cagla@firma.test", createQuotes: true, createOrders: true },
                { id: "i", name: "İlker Yıldız", email: "ilker@firma.test", viewAllRecords: true },
                { id: "a", name: "Ahmet Kaya", email: "ahmet@firma.test" }
            ])
            PreviewFixtures.setManager(true)
            UsersController.watch()
            SettingsPaneController.openPane(7)
            editorTimer.start()
        } else {
            PreviewFixtures.registerSettingsPages(Qt.resolvedUrl("SettingsPanePlaceholder.qml"))
            PreviewFixtures.signInMember({ isRoot: root, isManager: manager })
            PreviewFixtures.setManager(manager)
            if (pane >= 0)
                SettingsPaneController.openPane(pane)
        }
        loader.active = true
    }

    Rectangle {
        anchors.fill: parent
        color: MosaroColorTokens.resolve(preview.dark).scaffold
    }
    Timer {
        id: editorTimer
        interval: 200
        onTriggered: {
            if (preview.editor === "new")
                UsersController.showAddUserEditor()
            else
                UsersController.showUserEditor(preview.editor)
        }
    }
    Timer {
        interval: 400
        running: preview.sheet.length > 0 && loader.status === Loader.Ready
        onTriggered: loader.item.openRow({ kind: preview.sheet }, loader.item)
    }
    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: SettingsPage {}
    }
}
