import QtQuick

// Holds the content of a Mosaro frame: every item put in it takes the holder's width, and the
// holder's implicit size is that of its tallest and widest item.
Item {
    id: holder

    readonly property real contentImplicitWidth: {
        let widest = 0
        for (let i = 0; i < children.length; ++i)
            widest = Math.max(widest, children[i].implicitWidth)
        return widest
    }
    readonly property real contentImplicitHeight: {
        let tallest = 0
        for (let i = 0; i < children.length; ++i)
            tallest = Math.max(tallest, children[i].visible ? children[i].implicitHeight : 0)
        return tallest
    }

    onChildrenChanged: {
        for (let i = 0; i < children.length; ++i) {
            const child = children[i]
            child.width = Qt.binding(() => holder.width)
        }
    }
}
