import QtQuick
import Quorvalin

// GalleryList on the dark page, for scripts/screenshot --page.
Rectangle {
    color: AppSurfaceColors.scaffold(true)
    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: section.implicitHeight
        GalleryList { id: section; width: flick.width; dark: true }
    }
}
