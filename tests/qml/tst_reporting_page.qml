import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

Item {
    id: root
    width: 390
    height: 844

    Component {
        id: pageComponent
        ReportingPage { anchors.fill: parent }
    }
    Component {
        id: statsRowComponent
        ReportingStatsRow { width: 366 }
    }
    Component {
        id: selectorComponent
        ReportingPeriodSelector { width: 366 }
    }

    TestCase {
        id: testCase
        name: "ReportingPage"
        when: windowShown

        function initTestCase() {
            ReportingPageTestDriver.setNow("2026-03-17T09:00:00Z")
            AppSettings.locale = Qt.locale("en")
        }

        function cleanup() {
            ReportingPageTestDriver.signIn("")
        }

        // Every item under the root with the object name, in tree order.
        function findAll(item, name) {
            const found = []
            const visit = node => {
                if (!node)
                    return
                if (node.objectName === name)
                    found.push(node)
                const kids = node.children
                for (let i = 0; i < kids.length; ++i)
                    visit(kids[i])
                if (node.contentItem && node.contentItem !== node && node.contentItem.parent !== node)
                    visit(node.contentItem)
            }
            visit(item)
            return found
        }

        // Shown: visible itself and through every ancestor.
        function shownItems(item, name) {
            return findAll(item, name).filter(found => found.visible)
        }

        function openPage(options) {
            const page = createTemporaryObject(pageComponent, root)
            wait(0)
            ReportingPageTestDriver.present(page.pageState, options)
            tryVerify(() => !isPolishScheduled(page))
            waitForRendering(page)
            return page
        }

        function isInside(item, ancestor) {
            for (let node = item; node; node = node.parent) {
                if (node === ancestor)
                    return true
            }
            return false
        }

        function test_statsRowLaysOutCardsInRowsOfThree_data() {
            return [
                { tag: "one", count: 1, rows: [1] },
                { tag: "two", count: 2, rows: [2] },
                { tag: "three", count: 3, rows: [3] },
                { tag: "four", count: 4, rows: [3, 1] },
                { tag: "seven", count: 7, rows: [3, 3, 1] }
            ]
        }
        function test_statsRowLaysOutCardsInRowsOfThree(data) {
            const cards = []
            for (let i = 0; i < data.count; ++i)
                cards.push({ labelKey: "reporting_total_volume", value: String(i) })
            const row = createTemporaryObject(statsRowComponent, root, { cards: cards })
            tryVerify(() => !isPolishScheduled(row))
            for (let r = 0; r < data.rows.length; ++r) {
                const group = findAll(row, "reportingStatsRowGroup_" + r)[0]
                verify(group, "row " + r)
                const inRow = findAll(group, "reportingStatCard_reporting_total_volume")
                compare(inRow.length, data.rows[r])
                const expected = (366 - 6 * (data.rows[r] - 1)) / data.rows[r]
                for (let i = 0; i < inRow.length; ++i) {
                    fuzzyCompare(inRow[i].width, expected, 0.01)
                    compare(inRow[i].height, group.height)
                }
                if (r > 0) {
                    const above = findAll(row, "reportingStatsRowGroup_" + (r - 1))[0]
                    compare(group.y, above.y + above.height + 6)
                }
            }
        }

        function test_statCardsOfARowLineUpTheirValues() {
            const row = createTemporaryObject(statsRowComponent, root, {
                cards: [{ labelKey: "reporting_orders_galvanized_average_volume", value: "1" },
                        { labelKey: "reporting_total_volume", value: "2" }]
            })
            tryVerify(() => !isPolishScheduled(row))
            const values = findAll(row, "statValue")
            compare(values.length, 2)
            compare(values[0].mapToItem(row, 0, 0).y, values[1].mapToItem(row, 0, 0).y)
        }

        function test_statsRowShowsNothingWithoutCards() {
            const row = createTemporaryObject(statsRowComponent, root, { cards: [] })
            compare(row.implicitHeight, 0)
            verify(!row.visible)
        }

        function test_periodSelectorShowsTilesOnlyForCustom_data() {
            return [
                { tag: "month", type: 1, custom: false },
                { tag: "custom", type: 3, custom: true }
            ]
        }
        function test_periodSelectorShowsTilesOnlyForCustom(data) {
            const selector = createTemporaryObject(selectorComponent, root, { periodType: data.type, periodTitle: "March 2026" })
            tryVerify(() => !isPolishScheduled(selector))
            compare(shownItems(selector, "reportingCustomRangeFields").length, data.custom ? 1 : 0)
            compare(shownItems(selector, "reportingPeriodNavCard").length, data.custom ? 0 : 1)
        }

        function test_customTilesCallTheirActionsWithTheTile() {
            const taps = []
            const selector = createTemporaryObject(selectorComponent, root, {
                periodType: 3,
                customStartText: "01/05/2026",
                customEndText: "03/17/2026",
                customStartAction: tile => taps.push("start:" + tile.objectName),
                customEndAction: tile => taps.push("end:" + tile.objectName)
            })
            tryVerify(() => !isPolishScheduled(selector))
            const start = findAll(selector, "reportingCustomStartTile")[0]
            const end = findAll(selector, "reportingCustomEndTile")[0]
            compare(start.width, end.width)
            mouseClick(start)
            mouseClick(end)
            compare(taps, ["start:reportingCustomStartTile", "end:reportingCustomEndTile"])
        }

        function test_currencyToolbarStandsOnceWhereTheMoneyIs_data() {
            return [
                { tag: "manager, full month", user: "manager", data: "full", on: "reportingProfitabilityBlock" },
                { tag: "manager, costs only", user: "manager", data: "costOnly", on: "reportingProfitabilityBlock" },
                { tag: "manager, no money", user: "manager", data: "noMoney", on: "" },
                { tag: "view all only", user: "viewAll", data: "full", on: "" }
            ]
        }
        function test_currencyToolbarStandsOnceWhereTheMoneyIs(data) {
            const page = openPage({ user: data.user, data: data.data })
            const toolbars = findAll(page, "reportingCurrencyToolbar")
            if (data.on === "") {
                compare(toolbars.length, 0)
                return
            }
            compare(toolbars.length, 1)
            const block = findAll(page, data.on)[0]
            verify(isInside(toolbars[0], block))
        }

        function test_productionUserSeesProductionAlone() {
            const page = openPage({ user: "production", data: "full" })
            compare(shownItems(page, "reportingProductionSection").length, 1)
            compare(shownItems(page, "reportingConversionBlock").length, 0)
            compare(shownItems(page, "reportingVolumeSection_reporting_offers_section").length, 0)
            compare(shownItems(page, "reportingProfitabilityBlock").length, 0)
            compare(shownItems(page, "reportingCostBreakdownBlock").length, 0)
        }

        function test_loadingShowsThePlaceholdersOfTheUsersSections_data() {
            return [
                { tag: "manager", user: "manager", conversion: 1, production: 1, financial: 1 },
                { tag: "production", user: "production", conversion: 0, production: 1, financial: 0 }
            ]
        }
        function test_loadingShowsThePlaceholdersOfTheUsersSections(data) {
            const page = openPage({ user: data.user, loading: true })
            compare(shownItems(page, "reportingCardsSkeleton").length, 1)
            compare(shownItems(page, "reportingLoadedSections").length, 0)
            compare(shownItems(page, "reportingSkeletonConversion").length, data.conversion)
            compare(shownItems(page, "reportingSkeletonProduction").length, data.production)
            compare(shownItems(page, "reportingSkeletonFinancial").length, data.financial)
        }

        function test_accessDeniedShowsTheNoticeWithoutHeaderAction() {
            const page = openPage({ user: "none" })
            const notice = shownItems(page, "reportingAccessDenied")
            compare(notice.length, 1)
            compare(findAll(notice[0], "emptyTitle")[0].text, LabelTranslation.translate("reporting_access_denied"))
            compare(findAll(page, "reportingCurrentPeriodAction").length, 0)
            compare(findAll(page, "reportingMosaroPhoneBody").length, 0)
        }

        function test_aPeriodWithoutDataShowsTheEmptyState() {
            const page = openPage({ user: "manager", data: "empty" })
            const notice = shownItems(page, "reportingNoData")
            compare(notice.length, 1)
            compare(findAll(notice[0], "emptyTitle")[0].text, LabelTranslation.translate("reporting_no_data_title"))
            compare(shownItems(page, "reportingLoadedSections").length, 0)
            compare(shownItems(page, "reportingPeriodSelector").length, 1)
        }

        function test_currentPeriodButtonKeepsItsPlaceAtTheCurrentPeriod_data() {
            return [
                { tag: "current month", type: "month", back: 0, current: true },
                { tag: "last month", type: "month", back: 1, current: false },
                { tag: "custom", type: "custom", back: 0, absent: true }
            ]
        }
        function test_currentPeriodButtonKeepsItsPlaceAtTheCurrentPeriod(data) {
            const page = openPage({ user: "manager", type: data.type, back: data.back })
            const actions = findAll(page, "reportingCurrentPeriodAction")
            if (data.absent) {
                compare(actions.length, 0)
                return
            }
            compare(actions.length, 1)
            verify(actions[0].width > 0)
            compare(actions[0].opacity, data.current ? 0 : 1)
            compare(actions[0].enabled, !data.current)
        }
    }
}
