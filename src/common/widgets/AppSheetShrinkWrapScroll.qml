import QtQuick
import Quorvalin

// A scrolling list of one child that is only as high as the child (plus the bottom inset), up to
// maxHeight, and scrolls beyond it, bouncing at its ends.
//   AppSheetShrinkWrapScroll { maxHeight: 400; bottomInset: 28; Column { ... } }
Flickable {
    id: scroll

    default property alias content: holder.data
    property real maxHeight: Infinity
    property real bottomInset: 0
    readonly property Item child: holder.children.length > 0 ? holder.children[0] : null

    implicitWidth: child ? child.implicitWidth : 0
    implicitHeight: Math.min(contentHeight, maxHeight)
    contentWidth: width
    contentHeight: (child ? child.implicitHeight : 0) + bottomInset
    boundsBehavior: Flickable.DragAndOvershootBounds
    flickableDirection: Flickable.VerticalFlick
    clip: true

    onChildChanged: {
        if (!child)
            return
        child.width = Qt.binding(() => holder.width)
        child.height = Qt.binding(() => scroll.child ? scroll.child.implicitHeight : 0)
    }

    Item {
        id: holder
        width: scroll.width
        height: scroll.child ? scroll.child.implicitHeight : 0
    }
}
