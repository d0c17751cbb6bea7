import QtQuick
import Quorvalin

// The required-update dialog over a list page, for screenshots.
Rectangle {
    id: page

    property bool dark: false

    color: dark ? "#0B1020" : "#E6E8F2"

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
                Text {
                    x: 20
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Sipariş " + (index + 1)
                    font.family: "Inter"
                    font.pixelSize: 15
                    color: page.dark ? "#F1F5F9" : "#0F172A"
                }
            }
        }
    }

    AppUpdateRequiredDialog {
        id: dialog
        isDark: page.dark
    }

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        // Once the page is in its window.
        Qt.callLater(dialog.open)
    }
}
