import QtQuick
import Quorvalin

// Revenue, cost and gross profit per trend period in the display currency: a legend above a
// 220 px line chart; nothing when every value is 0.
Item {
    id: chart

    property var points: []
    property bool isDark: false
    // A PriceCurrency value: 0 USD, 1 EUR, 2 TL.
    property int currency: 2
    property real usdRate: 0
    property real eurRate: 0

    readonly property var trend: ReportingChartsDisplay.profitabilityTrend(points, currency, usdRate, eurRate)
    readonly property bool hasValues: trend.hasValues

    visible: hasValues
    implicitHeight: hasValues ? column.implicitHeight : 0

    Column {
        id: column
        width: chart.width
        spacing: 10

        ReportingChartLegend {
            width: column.width
            isDark: chart.isDark
            entries: [
                { color: ReportingChartsDisplay.revenueColor, label: LabelTranslation.translate("reporting_total_revenue") },
                { color: ReportingChartsDisplay.costColor, label: LabelTranslation.translate("reporting_total_cost") },
                { color: ReportingChartsDisplay.grossProfitColor, label: LabelTranslation.translate("reporting_gross_profit") }
            ]
        }
        ReportingLineChart {
            objectName: "profitabilityTrendLine"
            width: column.width
            height: 220
            visible: chart.hasValues
            labels: chart.trend.labels
            series: chart.trend.series
            isDark: chart.isDark
            fontFamily: AppUiTypographyConstants.platformFontFamily
        }
    }
}
