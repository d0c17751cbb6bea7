import QtQuick
import Quorvalin

// Statistic tiles two to a row, each half of the width with 8 px between them; a last tile
// without partner keeps half the width. The tiles of a row are as high as the taller one.
Item {
    id: grid

    default property alias tiles: holder.data

    readonly property var shownTiles: {
        const shown = []
        for (let i = 0; i < holder.children.length; ++i) {
            if (holder.children[i].visible)
                shown.push(holder.children[i])
        }
        return shown
    }
    readonly property var tileHeights: shownTiles.map(tile => tile.implicitHeight)
    readonly property var tileRects: MosaroStatTileGridLayout.placeTiles(width, tileHeights)

    implicitHeight: MosaroStatTileGridLayout.gridHeight(width, tileHeights)

    Item {
        id: holder
        anchors.fill: parent
    }

    onTileRectsChanged: {
        for (let i = 0; i < shownTiles.length && i < tileRects.length; ++i) {
            const tile = shownTiles[i]
            const rect = tileRects[i]
            tile.x = LayoutMirroring.enabled ? grid.width - rect.x - rect.width : rect.x
            tile.y = rect.y
            tile.width = rect.width
            tile.height = rect.height
        }
    }
}
