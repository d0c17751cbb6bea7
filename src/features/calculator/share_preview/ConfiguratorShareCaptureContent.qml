import QtQuick
import Quorvalin

// What the share picture draws: the card stack in the light colours on the light page
// background, whatever the application's dark mode.
ConfiguratorShareThemeScope {
    id: scope

    default property alias stackItems: column.data

    implicitWidth: 360
    implicitHeight: column.implicitHeight
    height: implicitHeight

    Rectangle {
        objectName: "sharePreviewBackground"
        anchors.fill: parent
        color: AppSurfaceColors.scaffold(false)
    }

    Column {
        id: column
        objectName: "sharePreviewBoundary"
        width: scope.width
    }
}
