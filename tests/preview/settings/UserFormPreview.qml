import QtQuick
import Quorvalin
import QuorvalinPreview

// The user form for a manager: mode "new" adds a member (with the cloud, so the temporary
// password shows), "other" edits a member, "self" is the manager's own entry. Light or dark.
Item {
    id: preview

    property bool dark: false
    property string mode: "other"

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        if (mode === "new")
            PreviewFixtures.markCloudAvailable()
        PreviewFixtures.showUsers([
            { id: "m", name: "Melis Aydın", email: "melis@firma.test", isManager: true },
            { id: "c", name: "Çağla Demir", email: "cagla@firma.test", createQuotes: true, createOrders: true },
            { id: "a", name: "Ahmet Kaya", email: "ahmet@firma.test" }
        ])
        UsersController.watch()
        timer.start()
    }

    Rectangle {
        anchors.fill: parent
        color: MosaroColorTokens.resolve(preview.dark).scaffold
    }
    // After the list has arrived, as when the form is opened from it.
    Timer {
        id: timer
        interval: 200
        onTriggered: loader.active = true
    }
    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: UserFormPage {
            userId: preview.mode === "new" ? "" : preview.mode === "self" ? "m" : "c"
        }
    }
}
