import QtQuick
import Quorvalin

// Coloured dots with their labels: flowing and wrapping (labels of at most two lines), or in
// rows of `columns` equal cells (labels of at most four lines).
Item {
    id: legend

    property var entries: []
    property int columns: 0
    property bool isDark: false

    readonly property bool inColumns: columns > 0
    readonly property real cellWidth: inColumns ? Math.max(0, (width - 12 * (columns - 1)) / columns) : 0

    implicitHeight: inColumns ? grid.implicitHeight : flow.implicitHeight

    component LegendItem: Item {
        id: item

        property color dotColor
        property string label
        property int maxLines: 2
        property real maxWidth: 0
        property bool fillsCell: false
        property color textColor

        implicitWidth: fillsCell ? maxWidth : Math.min(maxWidth, 13 + Math.ceil(metrics.advanceWidth))
        implicitHeight: Math.max(10, text.implicitHeight)
        width: implicitWidth
        height: implicitHeight

        TextMetrics {
            id: metrics
            font: text.font
            text: item.label
        }
        Rectangle {
            y: 2
            width: 8
            height: 8
            radius: 4
            color: item.dotColor
        }
        Text {
            id: text
            x: 13
            width: Math.max(0, item.width - 13)
            text: item.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: item.maxLines
            elide: Text.ElideRight
            lineHeight: 1.2
            color: item.textColor
            font.family: AppUiTypographyConstants.platformFontFamily
            font.capitalization: Font.MixedCase
            font.pixelSize: 12
        }
    }

    Flow {
        id: flow
        objectName: "chartLegendFlow"
        width: legend.width
        visible: !legend.inColumns
        spacing: 12

        Repeater {
            model: legend.inColumns ? [] : legend.entries
            delegate: LegendItem {
                required property var modelData
                dotColor: modelData.color
                label: modelData.label
                maxLines: 2
                maxWidth: flow.width
                textColor: AppUiColorConstants.textMuted(legend.isDark)
            }
        }
    }

    Grid {
        id: grid
        objectName: "chartLegendGrid"
        width: legend.width
        visible: legend.inColumns
        columns: Math.max(1, legend.columns)
        columnSpacing: 12
        rowSpacing: 12

        Repeater {
            model: legend.inColumns ? legend.entries : []
            delegate: LegendItem {
                required property var modelData
                dotColor: modelData.color
                label: modelData.label
                maxLines: 4
                maxWidth: legend.cellWidth
                fillsCell: true
                textColor: AppUiColorConstants.textMuted(legend.isDark)
            }
        }
    }
}
