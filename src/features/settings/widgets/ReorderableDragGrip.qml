import QtQuick
import Quorvalin

// The grip of a reorderable tile. Pressing and moving it drags the tile at once; the
// list that holds the tile (reorderSlot) follows the pointer and places the tile on release.
Item {
    id: grip

    property bool isDark: false
    // The slot of ReorderableTileList that holds the tile.
    property Item reorderSlot: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    objectName: "reorderGrip"
    implicitWidth: 28
    implicitHeight: 36

    AppFontIcon {
        anchors.centerIn: parent
        glyph: AppIcons.dragHandle
        size: 22
        color: grip.colors.textHint
    }
    // A press on the grip stops the list around from scrolling, so that the drag is the tile's.
    PointHandler {
        id: press
        onActiveChanged: {
            if (grip.reorderSlot)
                grip.reorderSlot.setGripPressed(active)
        }
    }
    HoverHandler {
        cursorShape: drag.active ? Qt.ClosedHandCursor : Qt.OpenHandCursor
    }
    DragHandler {
        id: drag
        objectName: "reorderGripDrag"
        target: null
        xAxis.enabled: false
        dragThreshold: 1
        // The scrolling list around must not take the drag over once it has started.
        grabPermissions: PointerHandler.CanTakeOverFromItems | PointerHandler.CanTakeOverFromHandlersOfDifferentType
        onActiveChanged: {
            if (!grip.reorderSlot)
                return
            if (active)
                grip.reorderSlot.beginDrag()
            else
                grip.reorderSlot.endDrag()
        }
        onTranslationChanged: {
            if (active && grip.reorderSlot)
                grip.reorderSlot.moveDrag(translation.y)
        }
    }
}
