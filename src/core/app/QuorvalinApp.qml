import QtQuick
import QtQuick.Controls
import Quorvalin

// The application's root view. Until the start-up screens exist it shows a plain page.
Rectangle {
    id: root
    color: "#F4F6F9"

    // Dialogs and snack bars of code without a view of its own open over the root view.
    Component.onCompleted: NavigationService.navigator = root

    Column {
        anchors.centerIn: parent
        spacing: 8

        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Quorvalin"
            font.family: "Inter"
            font.pixelSize: 32
            font.weight: Font.DemiBold
            color: "#13223A"
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Qt.application.version
            font.family: "Inter"
            font.pixelSize: 14
            color: "#5B6B82"
        }
    }
}
