import QtQuick
import Quorvalin

// One settings page on its own: "about" or "accessibility", light or dark.
Item {
    id: preview

    property bool dark: false
    property string page: "about"

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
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
        source: preview.page === "about" ? Qt.resolvedUrl("../../../src/features/settings/pages/about/AboutPage.qml")
                                         : Qt.resolvedUrl("../../../src/features/settings/pages/accessibility/AccessibilityPage.qml")
    }
}
