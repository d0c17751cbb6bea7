import QtQuick
import Quorvalin

// GalleryList on the light page, for scripts/screenshot --page.
Rectangle {
    color: AppSurfaceColors.scaffold(false)
    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: section.implicitHeight
        GalleryList { id: section; width: flick.width; dark: false }
    }
}
