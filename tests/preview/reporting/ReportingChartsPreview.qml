import QtQuick
import Quorvalin

// Review page for the report charts over sample figures: the conversion ring, the cost donut
// with its legend, the period trend, the money bars (a gross loss with loss=true), the money
// trend and the volume card.
//   scripts/screenshot --page tests/preview/reporting/ReportingChartsPreview.qml --size 390x844
//   scripts/screenshot --page tests/preview/reporting/ReportingChartsPreview.qml --size 1280x800 -- dark=true loss=true
Rectangle {
    id: root

    property bool dark: false
    property bool loss: false
    property int currency: 0
    readonly property var tokens: MosaroColorTokens.resolve(dark)
    readonly property string numberLanguage: AppSettings.numberLangCode
    readonly property var breakdown: ({ materialCostTry: 182400, productionLaborCostTry: 64200,
                                        assemblyLaborCostTry: 38900, shippingCostTry: 12500, totalCostTry: 298000 })

    color: tokens.scaffold

    component PreviewCard: Rectangle {
        default property alias content: body.data
        width: parent ? parent.width : 0
        height: body.implicitHeight + 32
        radius: 18
        color: root.tokens.card
        border.width: 1
        border.color: root.tokens.border

        Column {
            id: body
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true

        Column {
            id: column
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 16

            PreviewCard {
                Row {
                    spacing: 16
                    ReportingExplodedPieChart {
                        width: 128
                        height: 128
                        slices: [{ value: 18, color: ReportingChartsDisplay.convertedColor },
                                 { value: 46, color: ReportingChartsDisplay.notConvertedColor }]
                    }
                    ReportingChartLegend {
                        width: 160
                        anchors.verticalCenter: parent.verticalCenter
                        isDark: root.dark
                        columns: 1
                        entries: [{ color: ReportingChartsDisplay.convertedColor, label: LabelTranslation.translate("reporting_chart_converted") },
                                  { color: ReportingChartsDisplay.notConvertedColor, label: LabelTranslation.translate("reporting_chart_not_converted") }]
                    }
                }
            }

            PreviewCard {
                ReportingCostDonutChart {
                    width: parent.width
                    breakdown: root.breakdown
                }
                ReportingChartLegend {
                    width: parent.width
                    isDark: root.dark
                    columns: 2
                    entries: [{ color: ReportingChartsDisplay.materialCostColor, label: LabelTranslation.translate("reporting_cost_material") },
                              { color: ReportingChartsDisplay.productionLaborCostColor, label: LabelTranslation.translate("reporting_cost_production_labor") },
                              { color: ReportingChartsDisplay.assemblyLaborCostColor, label: LabelTranslation.translate("reporting_cost_assembly_labor") },
                              { color: ReportingChartsDisplay.shippingCostColor, label: LabelTranslation.translate("reporting_cost_shipping") }]
                }
            }

            PreviewCard {
                ReportingChartLegend {
                    width: parent.width
                    isDark: root.dark
                    entries: [{ color: ReportingChartsDisplay.trendQuotesColor, label: LabelTranslation.translate("reporting_offers_section") },
                              { color: ReportingChartsDisplay.trendOrdersColor, label: LabelTranslation.translate("reporting_orders_section") }]
                }
                ReportingLineChart {
                    width: parent.width
                    height: 220
                    isDark: root.dark
                    fontFamily: AppUiTypographyConstants.platformFontFamily
                    labels: ["W02", "W03", "W04", "W05", "W06", "W07"]
                    series: [{ values: [12, 18, 9, 22, 27, 16], color: ReportingChartsDisplay.trendQuotesColor, filled: true },
                             { values: [3, 5, 4, 8, 11, 6], color: ReportingChartsDisplay.trendOrdersColor, filled: true }]
                }
            }

            PreviewCard {
                ReportingProfitabilityChart {
                    width: parent.width
                    isDark: root.dark
                    numberLanguage: root.numberLanguage
                    currency: root.currency
                    usdRate: 34.2
                    eurRate: 37.1
                    profitability: ({ revenueTry: 486000, revenueWithCostTry: root.loss ? 251000 : 451000,
                                      totalCostTry: 298000, ordersApproved: 9, ordersApprovedWithCost: 8 })
                }
            }

            PreviewCard {
                ReportingProfitabilityTrendChart {
                    width: parent.width
                    isDark: root.dark
                    currency: root.currency
                    usdRate: 34.2
                    eurRate: 37.1
                    points: [{ label: "Oct", revenueExclVatTry: 310000, totalCostTry: 205000, revenueWithCostExclVatTry: 290000 },
                             { label: "Nov", revenueExclVatTry: 420000, totalCostTry: 260000, revenueWithCostExclVatTry: 400000 },
                             { label: "Dec", revenueExclVatTry: 280000, totalCostTry: 240000, revenueWithCostExclVatTry: 250000 },
                             { label: "Jan", revenueExclVatTry: 390000, totalCostTry: 250000, revenueWithCostExclVatTry: 380000 },
                             { label: "Feb", revenueExclVatTry: 455000, totalCostTry: 281000, revenueWithCostExclVatTry: 430000 },
                             { label: "Mar", revenueExclVatTry: 486000, totalCostTry: 298000, revenueWithCostExclVatTry: 451000 }]
                }
            }

            ReportingVolumeChartCard {
                width: parent.width
                isDark: root.dark
                numberLanguage: root.numberLanguage
                offers: ({ stainlessVolumeM3: 248.6, galvanizedVolumeM3: 131.2 })
                orders: ({ stainlessVolumeM3: 0.0004, galvanizedVolumeM3: 62.5 })
            }
        }
    }
}
