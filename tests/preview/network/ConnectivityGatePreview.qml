import QtQuick
import Quorvalin

// The blocking notice over a page of rows, for screenshots: the gate is given its state here
// instead of reading the controller, so that no check can change the picture.
Rectangle {
    id: page

    property bool dark: false
    property string reason: "connectivity_database_unreachable"
    property bool checking: false

    color: dark ? "#0B1020" : "#E6E8F2"

    ConnectivityGate {
        anchors.fill: parent
        isDark: page.dark
        overlayShown: true
        titleKey: page.reason + "_title"
        messageKey: page.reason + "_message"
        checking: page.checking
        retryAction: function() {}

        Column {
            x: 40
            y: 40
            spacing: 12
            Repeater {
                model: 6
                Rectangle {
                    width: page.width - 80
                    height: 56
                    radius: 18
                    color: page.dark ? "#161B2E" : "#FFFFFF"
                }
            }
        }
    }

    Component.onCompleted: AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
}
