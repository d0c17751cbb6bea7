import QtQuick
import Quorvalin

// GalleryCrop on the dark page, for scripts/screenshot --page.
Rectangle {
    color: AppSurfaceColors.scaffold(true)
    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: section.implicitHeight
        GalleryCrop { id: section; width: flick.width; dark: true }
    }
}
