import QtQuick
import Quorvalin

// Stands in for a settings page in the menu's previews.
Rectangle {
    property bool readOnly: false

    color: MosaroColorTokens.resolve(AppSettings.isDark).scaffold

    Text {
        anchors.centerIn: parent
        text: "Settings page"
        color: MosaroColorTokens.resolve(AppSettings.isDark).textMuted
        font.pixelSize: 16
    }
}
