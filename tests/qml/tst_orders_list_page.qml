import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

// The orders tab over a fake list: cards grouped by day with their badges, the count, the empty
// states, the skeleton, the status filter sheet, a card's tap on a phone and in the composition,
// and the panes after the detail.
Item {
    id: root
    width: 420
    height: 860

    Component {
        id: pageComponent
        OrdersPage {
            width: root.width
            height: root.height
        }
    }

    TestCase {
        id: test
        name: "OrdersListPage"
        when: windowShown

        function init() {
            NavigationService.navigator = root
            AppSettings.locale = Qt.locale("en")
            AppSettingsDriver.setDeviceLocaleName("en_US")
        }
        function cleanup() {
            NavigationService.navigator = null
            resizeWindow(420, 860)
        }

        function resizeWindow(width, height) {
            const window = root.Window.window
            window.width = width
            window.height = height
            root.width = width
            root.height = height
        }
        function makePage(width, height, orders, deliver) {
            resizeWindow(width, height)
            OrdersListTestDriver.install(orders, true, deliver === undefined ? true : deliver)
            const page = createTemporaryObject(pageComponent, root)
            verify(page)
            return page
        }
        function settled(item) {
            tryVerify(() => !isPolishScheduled(item))
            wait(0)
        }
        function card(page, id) {
            let found = null
            tryVerify(() => (found = findChild(page, "orderCard_" + id)) !== null, 3000, id)
            settled(found)
            return found
        }

        function test_cardsAreGroupedByDayWithTheirMarks() {
            const page = makePage(420, 860, OrdersListTestDriver.sampleOrders())
            tryCompare(OrdersListController, "filteredCount", 10)
            const countBox = findChild(page, "ordersCountBox")
            compare(countBox.visible, true)
            compare(countBox.count, 10)
            // Three orders a day, the newest day first: a heading above the first of each day.
            const first = card(page, "order-0").parent
            const second = card(page, "order-1").parent
            const nextDay = card(page, "order-3").parent
            compare(findChild(first, "orderDateGroupLabel").visible, true)
            compare(findChild(second, "orderDateGroupLabel").visible, false)
            compare(findChild(nextDay, "orderDateGroupLabel").visible, true)
            verify(findChild(nextDay, "orderDateGroupLabel").label !== findChild(first, "orderDateGroupLabel").label)

            // A pending order: no work-order tile, the unassigned line, the revision request.
            const pending = card(page, "order-0")
            compare(findChild(pending, "workOrderTile").visible, false)
            compare(findChild(pending, "workOrderLine").visible, true)
            compare(findChild(pending, "workOrderLine").text, "Work Order: Unassigned")
            compare(findChild(pending, "revisionRequestChip").visible, true)
            compare(findChild(pending, "creatorName").text, "Ayşe Kaya")
            compare(findChild(pending, "sourceOfferNumber").text, "#19B9F4A2C0")
            // An approved, numbered and urgent order with its assembly date.
            const urgent = card(page, "order-1")
            compare(findChild(urgent, "workOrderTile").visible, true)
            compare(findChild(urgent, "workOrderTile").number, "3001")
            compare(findChild(urgent, "workOrderLine").visible, false)
            compare(findChild(urgent, "priorityChip").visible, true)
            compare(findChild(urgent, "assemblyChip").visible, true)
            verify(findChild(urgent, "assemblyChip").label.startsWith("Assembly: "))
            compare(findChild(urgent, "creatorName").text, "Işıl Demir")
            // Revised by its active revision or by a revision record.
            compare(findChild(card(page, "order-2"), "revisedChip").visible, true)
            compare(findChild(card(page, "order-5"), "revisedChip").visible, true)
            compare(findChild(card(page, "order-3"), "revisedChip").visible, false)
            // A cancelled order reads "Cancelled".
            compare(findChild(card(page, "order-4"), "statusChip").label, "Cancelled")
            compare(findChild(card(page, "order-2"), "officialChip").visible, true)
        }

        function test_theEmptyStateSaysWhyNothingShows_data() {
            return [
                { tag: "no orders yet", sample: false, search: "", state: "ordersEmptyNoOrders", countShown: false },
                { tag: "no match", sample: true, search: "no such customer", state: "ordersEmptyNoResults", countShown: true },
            ]
        }
        function test_theEmptyStateSaysWhyNothingShows(data) {
            const page = makePage(420, 860, data.sample ? OrdersListTestDriver.sampleOrders() : [])
            tryCompare(OrdersListController, "isLoading", false)
            OrdersListController.searchQuery = data.search
            tryVerify(() => findChild(page, data.state) !== null)
            compare(findChild(page, "ordersEmptyState").visible, true)
            compare(findChild(page, "ordersRefresh").visible, false)
            compare(findChild(page, "ordersCountBox").visible, data.countShown)
            if (data.countShown)
                compare(findChild(page, "ordersCountBox").count, 0)
        }

        function test_theSkeletonShowsUntilTheFirstList() {
            const page = makePage(420, 860, OrdersListTestDriver.sampleOrders(), false)
            compare(OrdersListController.isLoading, true)
            compare(findChild(page, "ordersListSkeleton").visible, true)
            compare(findChild(page, "ordersCountBox").visible, false)
            compare(findChild(page, "ordersEmptyState").visible, false)
            OrdersListTestDriver.deliver(OrdersListTestDriver.sampleOrders())
            tryCompare(findChild(page, "ordersListSkeleton"), "visible", false)
            compare(findChild(page, "ordersCountBox").visible, true)
        }

        function openSheet(bar) {
            mouseClick(bar)
            tryVerify(() => bar.presentation && bar.presentation.popup && bar.presentation.popup.opened)
            const sheet = findChild(bar.presentation, "ordersStatusFilterSheet")
            verify(sheet)
            settled(sheet)
            return { sheet: sheet, popup: bar.presentation.popup }
        }

        function test_theFilterSheetFiltersWhileOpenAndKeepsTheLastStatus() {
            const page = makePage(420, 860, OrdersListTestDriver.sampleOrders())
            tryCompare(OrdersListController, "filteredCount", 10)
            const bar = findChild(page, "ordersStatusFilter")
            settled(bar)
            compare(findChild(bar, "statusFilterSummary").text, "All")
            compare(findChild(bar, "statusFilterCount").visible, false)

            const open = openSheet(bar)
            // Everything selected: only All is ticked.
            compare(findChild(open.sheet, "statusFilterCheck0").checked, true)
            compare(findChild(open.sheet, "statusFilterCheck2").checked, false)
            // On Hold alone: ticked, and the list behind filters at once.
            mouseClick(findChild(open.sheet, "statusFilterRow2"))
            compare(findChild(open.sheet, "statusFilterCheck2").checked, true)
            compare(findChild(open.sheet, "statusFilterCheck0").checked, false)
            tryCompare(OrdersListController, "filteredCount", 1)
            tryVerify(() => OrdersListTestDriver.storedFilter() === "onHold")
            // The only ticked status stays ticked.
            mouseClick(findChild(open.sheet, "statusFilterCheck2"))
            compare(findChild(open.sheet, "statusFilterCheck2").checked, true)
            // Pending approval joins it.
            mouseClick(findChild(open.sheet, "statusFilterRow1"))
            tryVerify(() => OrdersListTestDriver.storedFilter() === "pendingApproval,onHold")
            mouseClick(findChild(open.sheet, "statusFilterDone"))
            tryVerify(() => !open.popup || !open.popup.visible)
            compare(findChild(bar, "statusFilterSummary").text, "Pending Approval, On Hold")
            compare(findChild(bar, "statusFilterCount").visible, true)
        }

        function test_aTapOnAPhoneOpensTheOrdersDetail() {
            const page = makePage(420, 860, OrdersListTestDriver.sampleOrders())
            compare(page.multiPane, false)
            mouseClick(card(page, "order-2"))
            tryVerify(() => OrdersListTestDriver.openedDetails().join() === "order-2")
            compare(OrdersListController.selectedOrderId, "")
        }

        function test_theCompositionShowsTheSelectedOrderAndThePanesAfterIt() {
            const page = makePage(1440, 900, OrdersListTestDriver.sampleOrders())
            compare(page.multiPane, true)
            const layout = findChild(page, "ordersMosaroCompositionPage")
            compare(layout.paneCount, 1)
            mouseClick(card(page, "order-2"))
            compare(OrdersListController.selectedOrderId, "order-2")
            tryCompare(layout, "paneCount", 2)
            compare(OrdersListTestDriver.openedDetails(), [])
            tryCompare(card(page, "order-2"), "selected", true)
            compare(layout.paneContent(1).objectName, "orderDetailPane")

            // A search that hides the card keeps the order in the detail pane.
            OrdersListController.searchQuery = "Kuzey"
            tryCompare(OrdersListController, "filteredCount", 2)
            compare(layout.paneContent(1).summary.id, "order-2")

            // Accounting, then work order; accounting again moves to the end. Back closes from
            // the top, then the selection.
            OrdersListTestDriver.pushLinkedPane(2, true)
            OrdersListTestDriver.pushLinkedPane(1, true)
            tryCompare(layout, "paneCount", 4)
            compare(layout.paneContent(2).objectName, "orderAccountingDetailPage")
            compare(layout.paneContent(2).title, "Accounting - 3002")
            compare(layout.paneContent(3).objectName, "orderWorkOrderDetailPage")
            compare(layout.paneContent(3).title, "Work Order - 3002 (Rev.1)")
            OrdersListTestDriver.pushLinkedPane(2, true)
            tryCompare(layout.paneContent(3), "title", "Accounting - 3002")
            verify(OrdersListController.popCompositionPane())
            verify(OrdersListController.popCompositionPane())
            tryCompare(layout, "paneCount", 2)
            verify(OrdersListController.popCompositionPane())
            tryCompare(layout, "paneCount", 1)
            verify(!OrdersListController.popCompositionPane())
        }
    }
}
