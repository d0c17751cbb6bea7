import QtQuick

// A miniature screen in the light or dark face; the system preview shows both side by side.
Rectangle {
    id: preview

    // An AppSettings.ThemeMode.
    property int mode: 0

    radius: 8
    border.width: 1
    border.color: "#E2E4EC"
    clip: true
    color: "transparent"

    component Face: Rectangle {
        property bool dark: false
        color: dark ? "#0B1020" : "#F3F4F9"

        Rectangle {
            x: parent.width * 0.14
            y: parent.height * 0.16
            width: parent.width * 0.42
            height: Math.max(3, parent.height * 0.1)
            radius: height / 2
            color: parent.dark ? "#2E3550" : "#CBD5E1"
        }
        Rectangle {
            x: parent.width * 0.14
            y: parent.height * 0.4
            width: parent.width * 0.72
            height: parent.height * 0.44
            radius: 4
            color: parent.dark ? "#161B2E" : "white"
            border.width: parent.dark ? 0 : 1
            border.color: "#E2E4EC"
        }
    }

    Row {
        anchors.fill: parent
        anchors.margins: 1

        Face {
            width: preview.mode === 0 ? parent.width / 2 : parent.width
            height: parent.height
            visible: preview.mode !== 2
        }
        Face {
            width: preview.mode === 0 ? parent.width / 2 : parent.width
            height: parent.height
            dark: true
            visible: preview.mode !== 1
        }
    }
}
