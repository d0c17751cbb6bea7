import QtQuick
import Quorvalin

// A coloured dot, the label (up to two lines, taking the free width) and the value at the end,
// with 8 px below the row.
Item {
    id: metric

    property string label
    property string value
    property bool isDark: false
    property color dotColor: "transparent"

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    // From the text's advance, not the wrapped text's own width, which follows this width.
    readonly property real valueWidth: Math.min(Math.ceil(valueMetrics.advanceWidth(value)) + 1, Math.max(0, width * 0.5))

    objectName: "reportingMetricRow"
    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight, 8) + 8

    Rectangle {
        objectName: "metricDot"
        // Centred on the label's first line.
        y: Math.max(0, Math.round(labelMetrics.height * 1.2 / 2 - 4))
        width: 8
        height: 8
        radius: 4
        color: metric.dotColor
    }
    FontMetrics {
        id: labelMetrics
        font: labelText.font
    }
    FontMetrics {
        id: valueMetrics
        font: valueText.font
    }
    Text {
        id: labelText
        objectName: "metricLabel"
        x: 16
        width: Math.max(0, metric.width - x - 8 - metric.valueWidth)
        text: metric.label
        textFormat: Text.PlainText
        color: metric.colors.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        font.capitalization: Font.MixedCase
        lineHeight: 1.2
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
    Text {
        id: valueText
        objectName: "metricValue"
        x: metric.width - width
        width: metric.valueWidth
        text: metric.value
        textFormat: Text.PlainText
        color: metric.colors.textPrimary
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        font.weight: Font.Medium
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
        maximumLineCount: 2
    }
}
