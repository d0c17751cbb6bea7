import QtQuick
import Quorvalin

// The period trend: quote and order counts of the last periods as two filled lines under their
// legend.
Column {
    id: block

    // {legend: [{color, label}], labels: [text], series: [{values, color, filled}]}
    property var trend: ({})
    property bool isDark: false

    objectName: "reportingQuoteOrderBars"

    MosaroSectionLabel {
        width: parent.width
        isDark: block.isDark
        text: LabelTranslation.translate("reporting_trend_chart_title")
    }
    MosaroCard {
        width: parent.width
        isDark: block.isDark

        Column {
            spacing: 10

            ReportingChartLegend {
                width: parent.width
                entries: block.trend.legend || []
                isDark: block.isDark
            }
            ReportingLineChart {
                objectName: "reportingTrendChart"
                width: parent.width
                height: 220
                labels: block.trend.labels || []
                series: block.trend.series || []
                isDark: block.isDark
            }
        }
    }
}
