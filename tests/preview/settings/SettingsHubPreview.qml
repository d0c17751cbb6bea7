import QtQuick
import Quorvalin
import QuorvalinPreview

// The settings tab for a signed-in member: manager (root, archive e-mail row) or plain user,
// light or dark, optionally with a pane open beside the menu.
Item {
    id: preview

    property bool dark: false
    property bool manager: true
    property bool root: true
    // A SettingsPane value, or -1.
    property int pane: -1
    property string theme: ""

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        PreviewFixtures.registerSettingsPages(Qt.resolvedUrl("SettingsPanePlaceholder.qml"))
        PreviewFixtures.signInMember({ isRoot: root, isManager: manager })
        PreviewFixtures.setManager(manager)
        if (pane >= 0)
            SettingsPaneController.openPane(pane)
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
        sourceComponent: SettingsPage {}
    }
}
