import QtQuick
import Quorvalin

// The widget gallery: one section of the kit in its states, on the page colour of the theme.
//   scripts/screenshot --page tests/preview/widget_gallery/WidgetGallery.qml --size 420x860 \
//       -- section=Inputs dark=true scroll=800
// section names a Gallery<Section>.qml beside this file; scroll moves the page down that far.
Rectangle {
    id: page

    property bool dark: false
    property string section: "Inputs"
    property real scroll: 0

    color: AppSurfaceColors.scaffold(dark)

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: loader.item ? loader.item.implicitHeight : 0
        contentY: Math.max(0, Math.min(page.scroll, contentHeight - height))

        Loader {
            id: loader
            width: flick.width
            Component.onCompleted: setSource(Qt.resolvedUrl("Gallery" + page.section + ".qml"), { dark: page.dark })
            onLoaded: item.width = Qt.binding(() => flick.width)
        }
    }
}
