import QtQuick
import Quorvalin

// The controls column and the preview column side by side, both stretched to the row's height.
// A hinge (or the centre line of a folding window) fixes the controls column's width; the row
// then reaches 12 beyond both sides so that the split is measured from the window's edge.
Item {
    id: row

    property Item controls: null
    property Item preview: null
    property var metrics: ({})

    // Evaluated on every layout pass (width or window change).
    property var split: TankConfiguratorMosaroLayout.columnSplitForWindow({}, 0)
    readonly property real overhang: split.overhang
    readonly property real rowX: -overhang
    readonly property real rowWidth: width + 2 * overhang
    readonly property bool fixedControls: split.controlsWidth !== null && split.controlsWidth !== undefined
    readonly property real freeWidth: Math.max(0, rowWidth - split.controlsStartInset - split.controlsEndInset
                                               - split.previewStartInset - split.previewEndInset
                                               - Math.max(0, split.columnGap))
    readonly property real controlsWidth: fixedControls
                                          ? Math.max(0, split.controlsWidth - split.controlsStartInset - split.controlsEndInset)
                                          : freeWidth / 2
    readonly property real controlsX: rowX + split.controlsStartInset
    readonly property real previewX: controlsX + controlsWidth + split.controlsEndInset + Math.max(0, split.columnGap)
                                     + split.previewStartInset
    readonly property real previewWidth: Math.max(0, rowX + rowWidth - split.previewEndInset - previewX)

    objectName: "tankConfiguratorColumnRow"

    function place() {
        if (controls) {
            controls.parent = row
            controls.x = Qt.binding(() => row.controlsX)
            controls.width = Qt.binding(() => row.controlsWidth)
            controls.height = Qt.binding(() => row.height)
        }
        if (preview) {
            preview.parent = row
            preview.x = Qt.binding(() => row.previewX)
            preview.width = Qt.binding(() => row.previewWidth)
            preview.height = Qt.binding(() => row.height)
        }
    }

    function updateSplit() {
        split = TankConfiguratorMosaroLayout.columnSplitForWindow(metrics, width)
    }

    onWidthChanged: updateSplit()
    onMetricsChanged: updateSplit()
    Component.onCompleted: updateSplit()
    onControlsChanged: place()
    onPreviewChanged: place()
}
