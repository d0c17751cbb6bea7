import QtQuick
import Qt5Compat.GraphicalEffects
import Quorvalin

// A list of tiles the user reorders by dragging each tile's grip (ReorderableDragGrip). It does
// not scroll and is as high as its tiles, spacing apart. A dragged tile is lifted onto a card-
// coloured surface with corners of 8 whose shadow follows the lift from 0 to 6, easing in and
// out (the surface keeps to the tile's bounds: the page clips its list at the sides); the other
// tiles make room. On release the model moves the row and
// reports (old index, new index counted after removal); a drop in place reports nothing.
// The tile delegate declares entryIndex, title, detail and reorderSlot.
Item {
    id: list

    property ReorderableRowModel model: null
    property bool isDark: false
    property Component tileDelegate: null
    property real spacing: 8

    // The dragged row, its pointer offset, and where it would land (counted after removal).
    property int draggedIndex: -1
    property real dragOffset: 0
    property int dropIndex: -1
    // A grip is held or a tile dragged: the scrolling list around keeps still.
    property bool gripPressed: false
    readonly property bool holdsPointer: gripPressed || draggedIndex >= 0
    readonly property real draggedStep: {
        const item = draggedIndex >= 0 ? repeater.itemAt(draggedIndex) : null
        return item ? item.height + spacing : 0
    }
    readonly property var colors: MosaroColorTokens.resolve(isDark)

    function landingIndexFor(index, offset) {
        const dragged = repeater.itemAt(index)
        if (!dragged)
            return index
        const centre = dragged.y + dragged.height / 2 + offset
        let above = 0
        for (let k = 0; k < repeater.count; ++k) {
            const other = repeater.itemAt(k)
            if (k !== index && other && other.y + other.height / 2 < centre)
                ++above
        }
        return above
    }

    function beginDrag(index) {
        draggedIndex = index
        dragOffset = 0
        dropIndex = index
    }

    function moveDrag(offset) {
        if (draggedIndex < 0)
            return
        dragOffset = offset
        dropIndex = landingIndexFor(draggedIndex, offset)
    }

    // The rows changed under a drag (the list went back to the stored one): nothing is moved, and
    // a grip that went with its row holds the page no longer.
    function cancelDrag() {
        draggedIndex = -1
        dragOffset = 0
        dropIndex = -1
        gripPressed = false
    }

    function endDrag() {
        if (draggedIndex < 0)
            return
        const from = draggedIndex
        const to = dropIndex
        draggedIndex = -1
        dragOffset = 0
        dropIndex = -1
        if (model && to >= 0)
            model.moveRow(from, to)
    }

    objectName: "reorderableTileList"
    Connections {
        target: list.model
        function onModelReset() { list.cancelDrag() }
    }
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: list.width
        spacing: list.spacing

        Repeater {
            id: repeater
            model: list.model

            delegate: Item {
                id: slot

                required property int index
                required property int rowId
                required property string title
                required property string detail

                readonly property bool dragged: list.draggedIndex === index
                // How far the tile stands from its place: the pointer for the dragged one, one
                // step up or down for the tiles it passes.
                readonly property real shift: {
                    if (list.draggedIndex < 0)
                        return 0
                    if (dragged)
                        return list.dragOffset
                    if (list.draggedIndex < index && index <= list.dropIndex)
                        return -list.draggedStep
                    if (list.dropIndex <= index && index < list.draggedIndex)
                        return list.draggedStep
                    return 0
                }
                property real lift: dragged ? 6 : 0

                function setGripPressed(pressed) { list.gripPressed = pressed }
                function beginDrag() { list.beginDrag(index) }
                function moveDrag(offset) { list.moveDrag(offset) }
                // The rows changed under a drag (the list went back to the stored one): nothing is moved, and
    // a grip that went with its row holds the page no longer.
    function cancelDrag() {
        draggedIndex = -1
        dragOffset = 0
        dropIndex = -1
        gripPressed = false
    }

    function endDrag() { list.endDrag() }

                objectName: "reorderSlot_" + index
                width: column.width
                height: loader.item ? loader.item.implicitHeight : 0
                z: dragged ? 2 : (lift > 0 ? 1 : 0)
                transform: Translate {
                    y: slot.shift
                    Behavior on y {
                        enabled: !slot.dragged && list.draggedIndex >= 0
                        NumberAnimation { duration: 160; easing.type: Easing.InOutQuad }
                    }
                }
                Behavior on lift {
                    NumberAnimation { duration: 200; easing.type: Easing.InOutQuad }
                }

                // The lifted surface under the tile: the card colour, corners of 8, and a shadow
                // that grows with the lift.
                Item {
                    id: surface
                    anchors.fill: parent
                    visible: slot.lift > 0

                    Rectangle {
                        // The software renderer draws no shader effects: a soft edge instead.
                        visible: GraphicsInfo.api === GraphicsInfo.Software
                        anchors.fill: card
                        anchors.margins: -1
                        anchors.topMargin: 0
                        anchors.bottomMargin: -slot.lift / 2
                        radius: 9
                        color: Qt.rgba(0, 0, 0, 0.03 * slot.lift)
                    }
                    RectangularGlow {
                        visible: GraphicsInfo.api !== GraphicsInfo.Software
                        anchors.fill: card
                        anchors.topMargin: slot.lift / 2
                        anchors.bottomMargin: -slot.lift / 2
                        glowRadius: slot.lift * 1.5
                        spread: 0.1
                        cornerRadius: 8 + glowRadius
                        color: Qt.rgba(0, 0, 0, (list.isDark ? 0.08 : 0.03) * slot.lift)
                    }
                    Rectangle {
                        id: card
                        anchors.fill: parent
                        radius: 8
                        color: list.colors.card
                    }
                }
                Loader {
                    id: loader
                    width: slot.width
                    sourceComponent: list.tileDelegate
                    onLoaded: item.reorderSlot = slot
                }
                Binding {
                    target: loader.item
                    property: "entryIndex"
                    value: slot.index
                    when: loader.item !== null
                }
                Binding {
                    target: loader.item
                    property: "title"
                    value: slot.title
                    when: loader.item !== null
                }
                Binding {
                    target: loader.item
                    property: "detail"
                    value: slot.detail
                    when: loader.item !== null
                }
            }
        }
    }
}
