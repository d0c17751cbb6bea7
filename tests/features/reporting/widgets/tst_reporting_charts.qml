import QtQuick
import QtTest
import Quorvalin

Item {
    id: root

    width: 390
    height: 1200

    Component {
        id: donutComponent
        ReportingCostDonutChart { width: 390 }
    }
    Component {
        id: pieComponent
        ReportingExplodedPieChart { width: 128; height: 128 }
    }
    Component {
        id: lineComponent
        ReportingLineChart { width: 390; height: 220 }
    }
    Component {
        id: profitabilityComponent
        ReportingProfitabilityChart { width: 390; numberLanguage: "en" }
    }
    Component {
        id: trendComponent
        ReportingProfitabilityTrendChart { width: 390 }
    }
    Component {
        id: volumeComponent
        ReportingVolumeChartCard { width: 390; numberLanguage: "en" }
    }
    Component {
        id: legendComponent
        ReportingChartLegend { width: 300 }
    }

    TestCase {
        name: "ReportingCharts"
        when: windowShown

        function findNamed(item, name) {
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function countNamed(item, name) {
            let count = item.objectName === name && item.visible ? 1 : 0
            for (let i = 0; i < item.children.length; ++i)
                count += countNamed(item.children[i], name)
            return count
        }

        function test_costDonutSizesItselfAndHidesWithoutParts() {
            const donut = createTemporaryObject(donutComponent, root, {
                breakdown: { materialCostTry: 100, productionLaborCostTry: 20, assemblyLaborCostTry: 0,
                             shippingCostTry: 5, totalCostTry: 125 } })
            verify(donut.visible)
            compare(donut.implicitHeight, 168)
            const ring = findNamed(donut, "costDonutRing")
            verify(ring.hasSlices)
            compare(ring.width, 168)
            compare(ring.x, Math.round((390 - 168) / 2))
            donut.textScale = 1.35
            compare(donut.implicitHeight, 128)
            donut.width = 200
            donut.textScale = 1
            compare(donut.implicitHeight, 128)

            donut.breakdown = { materialCostTry: 0, productionLaborCostTry: 0, assemblyLaborCostTry: 0,
                                shippingCostTry: 0, totalCostTry: 800 }
            verify(!donut.visible)
            compare(donut.implicitHeight, 0)
        }

        function test_pieKeepsOnlySlicesAboveZero() {
            const pie = createTemporaryObject(pieComponent, root)
            verify(!pie.hasSlices)
            pie.slices = [{ value: 0, color: "#10B981" }, { value: -1, color: "#94A3B8" }]
            verify(!pie.hasSlices)
            pie.slices = [{ value: 2, color: ReportingChartsDisplay.convertedColor }, { value: 0, color: "#94A3B8" }]
            verify(pie.hasSlices)
            wait(20)
        }

        function test_lineChartTakesLabelsAndSeries() {
            const chart = createTemporaryObject(lineComponent, root, {
                labels: ["W05", "W06", "-", "W08"],
                series: [{ values: [1, 4, 2, 0], color: ReportingChartsDisplay.trendQuotesColor, filled: true },
                         { values: [0, 1], color: ReportingChartsDisplay.trendOrdersColor, filled: false }],
                isDark: true })
            compare(chart.labels.length, 4)
            compare(chart.series.length, 2)
            wait(20)
        }

        function test_profitabilityBarsHideOnAnInvalidRate() {
            const chart = createTemporaryObject(profitabilityComponent, root, {
                profitability: { revenueTry: 1000, revenueWithCostTry: 900, totalCostTry: 400,
                                 ordersApproved: 3, ordersApprovedWithCost: 2 },
                currency: 0, usdRate: 0, eurRate: 40 })
            verify(!chart.visible)
            compare(chart.implicitHeight, 0)
            chart.currency = 1
            chart.eurRate = Number.NaN
            verify(!chart.visible)
        }

        function test_profitabilityTrendHidesWhenEveryValueIsZero() {
            const chart = createTemporaryObject(trendComponent, root, {
                points: [{ label: "Jan", revenueExclVatTry: 0, totalCostTry: 0, revenueWithCostExclVatTry: 0 },
                         { label: "Feb", revenueExclVatTry: 0, totalCostTry: 0, revenueWithCostExclVatTry: 0 }],
                currency: 2 })
            verify(!chart.visible)
            compare(chart.implicitHeight, 0)
            chart.points = []
            verify(!chart.visible)
        }

        function test_volumeCardRowsAndEmptyTrack() {
            const card = createTemporaryObject(volumeComponent, root, {
                offers: { stainlessVolumeM3: 0.0004, galvanizedVolumeM3: 2 },
                orders: { stainlessVolumeM3: 1.5, galvanizedVolumeM3: 0 } })
            tryCompare(card, "rows", card.rows)
            compare(card.rows.length, 2)
            tryVerify(() => countNamed(card, "volumeBarBlock") === 2)
            compare(countNamed(card, "volumeSegment"), 3)
            verify(!findNamed(card, "volumeEmptyTrack").visible)

            card.offers = { stainlessVolumeM3: 0, galvanizedVolumeM3: 0 }
            card.orders = { stainlessVolumeM3: -2, galvanizedVolumeM3: 0 }
            tryVerify(() => countNamed(card, "volumeBarBlock") === 0)
            verify(findNamed(card, "volumeEmptyTrack").visible)
        }

        function test_legendFlowsOrFillsColumns() {
            const entries = [{ color: "#2563EB", label: "Total revenue" }, { color: "#F97316", label: "Cost" },
                             { color: "#16A34A", label: "Gross profit" }]
            const legend = createTemporaryObject(legendComponent, root, { entries: entries })
            const flow = findNamed(legend, "chartLegendFlow")
            verify(flow.visible)
            tryVerify(() => legend.implicitHeight > 0)
            legend.columns = 2
            const grid = findNamed(legend, "chartLegendGrid")
            verify(grid.visible)
            verify(!flow.visible)
            compare(legend.cellWidth, (300 - 12) / 2)
            tryVerify(() => legend.implicitHeight > 24)
        }
    }
}
