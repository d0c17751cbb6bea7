import QtQuick
import Quorvalin

// GalleryInputs on the light page, for scripts/screenshot --page.
Rectangle {
    color: AppSurfaceColors.scaffold(false)
    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: section.implicitHeight
        GalleryInputs { id: section; width: flick.width; dark: false }
    }
}
