import QtQuick
import Quorvalin
import QuorvalinPreview

// The users list for a manager (or, readOnly, a plain member), light or dark; one member's
// access is switched off.
Item {
    id: preview

    property bool dark: false
    property bool readOnly: false

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        PreviewFixtures.showUsers([
            { id: "m", name: "Melis Aydın", email: "melis@firma.test", isManager: true },
            { id: "c", name: "Çağla Demir", email: "cagla@firma.test", createQuotes: true, createOrders: true },
            { id: "i", name: "İlker Yıldız", email: "ilker@firma.test", viewAllRecords: true, createQuotes: true },
            { id: "a", name: "Ahmet Kaya", email: "ahmet@firma.test", inactive: true }
        ])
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
        sourceComponent: UsersPage { readOnly: preview.readOnly }
    }
}
