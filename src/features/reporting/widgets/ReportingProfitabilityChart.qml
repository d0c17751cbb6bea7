import QtQuick
import Quorvalin

// Revenue, cost and gross profit (or loss) as horizontal bars in the display currency, scaled
// to the largest of them; nothing when a rate is invalid.
Item {
    id: chart

    property var profitability: ({})
    property string numberLanguage
    property bool isDark: false
    // A PriceCurrency value: 0 USD, 1 EUR, 2 TL.
    property int currency: 2
    property real usdRate: 0
    property real eurRate: 0

    readonly property var bars: ReportingChartsDisplay.profitabilityBars(profitability, numberLanguage, currency,
                                                                         usdRate, eurRate)
    readonly property bool hasBars: bars.length > 0

    visible: hasBars
    implicitHeight: hasBars ? column.implicitHeight : 0

    Column {
        id: column
        width: chart.width
        spacing: 14

        Repeater {
            model: chart.bars
            delegate: Column {
                id: bar

                required property var modelData

                objectName: "profitabilityBar"
                width: column.width
                spacing: 6

                Item {
                    width: bar.width
                    implicitHeight: Math.max(label.implicitHeight, value.implicitHeight)
                    height: implicitHeight

                    Text {
                        id: label
                        width: Math.max(0, parent.width - value.width - 8)
                        text: LabelTranslation.translate(bar.modelData.labelKey)
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: AppUiColorConstants.textMuted(chart.isDark)
                        font.family: AppUiTypographyConstants.platformFontFamily
                        font.capitalization: Font.MixedCase
                        font.pixelSize: 12
                    }
                    Text {
                        id: value
                        objectName: "profitabilityBarValue"
                        anchors.right: parent.right
                        width: Math.min(Math.ceil(valueMetrics.advanceWidth) + 1, parent.width)
                        text: bar.modelData.valueText
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignRight
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        color: AppUiColorConstants.textPrimary(chart.isDark)
                        font.family: AppUiTypographyConstants.platformFontFamily
                        font.pixelSize: 12
                        font.weight: Font.Medium

                        TextMetrics {
                            id: valueMetrics
                            font: value.font
                            text: value.text
                        }
                    }
                }
                Rectangle {
                    width: bar.width
                    height: 14
                    radius: 4
                    color: AppUiColorConstants.segmentUnselectedBg(chart.isDark)

                    Rectangle {
                        objectName: "profitabilityBarFill"
                        width: parent.width * Math.min(1, bar.modelData.fraction)
                        height: parent.height
                        radius: 4
                        visible: width > 0
                        color: bar.modelData.color
                    }
                }
            }
        }
    }
}
