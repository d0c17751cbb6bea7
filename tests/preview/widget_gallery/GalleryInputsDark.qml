import QtQuick
import Quorvalin

// GalleryInputs on the dark page, for scripts/screenshot --page.
Rectangle {
    color: AppSurfaceColors.scaffold(true)
    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: section.implicitHeight
        GalleryInputs { id: section; width: flick.width; dark: true }
    }
}
