import QtQuick
import Quorvalin

// Rows one under the other on a card (radius 18), as high as they are together. Each row takes
// the group's width; a row with a groupPosition learns its place, so its ripple keeps to the
// group's rounded corners.
Rectangle {
    id: group

    property bool isDark: false
    default property alias rows: column.data

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    radius: 18
    color: MosaroColorTokens.resolve(isDark).card

    function placeRows() {
        const shown = []
        for (let i = 0; i < column.children.length; ++i) {
            const row = column.children[i]
            row.width = Qt.binding(() => column.width)
            if (row.visible)
                shown.push(row)
        }
        for (let j = 0; j < shown.length; ++j) {
            if (shown[j].groupPosition === undefined)
                continue
            if (shown.length === 1)
                shown[j].groupPosition = AppItemRippleGeometry.Only
            else if (j === 0)
                shown[j].groupPosition = AppItemRippleGeometry.First
            else if (j === shown.length - 1)
                shown[j].groupPosition = AppItemRippleGeometry.Last
            else
                shown[j].groupPosition = AppItemRippleGeometry.Middle
        }
    }

    Column {
        id: column
        width: group.width
        onChildrenChanged: group.placeRows()
    }
}
