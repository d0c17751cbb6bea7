import QtQuick
import Quorvalin

// GalleryCrop on the light page, for scripts/screenshot --page.
Rectangle {
    color: AppSurfaceColors.scaffold(false)
    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: section.implicitHeight
        GalleryCrop { id: section; width: flick.width; dark: false }
    }
}
