import QtQuick
import Quorvalin

// Turns a Flickable's vertical movement into the scroll notifications the chrome rules read:
// {depth, vertical, offset, maxScrollExtent, delta, dragging}, offsets counted from the resting
// top (top margin included).
Item {
    id: notifier

    property Flickable target: null
    // 0 for the page's own scrolling view, more for views nested inside it.
    property int depth: 0
    property real lastOffset: 0

    signal scrolled(var notification)

    function offsetOf(view) {
        return view.contentY + view.topMargin - view.originY
    }

    visible: false
    onTargetChanged: lastOffset = target ? offsetOf(target) : 0

    Connections {
        target: notifier.target
        function onContentYChanged() {
            const view = notifier.target
            const offset = notifier.offsetOf(view)
            const delta = offset - notifier.lastOffset
            notifier.lastOffset = offset
            notifier.scrolled({
                depth: notifier.depth,
                vertical: true,
                offset: offset,
                maxScrollExtent: Math.max(0, view.contentHeight + view.topMargin + view.bottomMargin - view.height),
                delta: delta,
                dragging: view.dragging
            })
        }
    }
}
