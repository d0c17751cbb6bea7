import QtQuick
import Quorvalin

// The cost breakdown as an exploded ring of material, production labour, assembly labour and
// shipping, centred, its side from the width and the text scale; nothing without a cost part.
Item {
    id: donut

    property var breakdown: ({})
    property real textScale: 1

    readonly property bool hasParts: ReportingChartsDisplay.hasCostParts(breakdown)
    readonly property real side: ReportingChartsDisplay.costDonutSide(width, textScale)

    visible: hasParts
    implicitHeight: hasParts ? side : 0

    ReportingExplodedPieChart {
        objectName: "costDonutRing"
        x: Math.round((donut.width - width) / 2)
        width: donut.side
        height: donut.side
        visible: donut.hasParts
        slices: donut.hasParts ? ReportingChartsDisplay.costSlices(donut.breakdown) : []
    }
}
