import QtQuick
import QtQuick.Controls
import QtTest
import Quorvalin
import QuorvalinTest

// The work order and accounting pages over recorded stand-ins: the material list's tint, the
// PDF tile's busy state and the route's pop guard from the tap until the viewer closes, a failed
// export, the accounting title without a work order number, and who sees the PDF tile.
Item {
    id: root
    width: 390
    height: 844

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item {}
    }

    Component {
        id: materialListComponent
        OrderWorkOrderMaterialList {
            width: 358
            totalLabel: "Total Steel Weight"
            totalText: "3,460 kg"
        }
    }

    TestCase {
        id: test
        name: "OrderDocumentPages"
        when: windowShown

        property Item page: null

        function init() {
            NavigationService.navigator = stack
            AppSettings.locale = Qt.locale("en")
        }
        function cleanup() {
            OrderDocumentsTestDriver.reset()
            tryVerify(() => !stack.busy)
            stack.pop(null, StackView.Immediate)
            page = null
            NavigationService.navigator = null
        }

        function settled(item) {
            // A stack in a transition takes no clicks.
            tryVerify(() => !stack.busy)
            function pending(it) {
                if (isPolishScheduled(it))
                    return true
                for (let i = 0; i < it.children.length; ++i)
                    if (pending(it.children[i]))
                        return true
                return false
            }
            tryVerify(() => !pending(item))
        }
        function snackShown(text) {
            const views = ErrorTestDriver.shownViews("appSnackBar")
            for (let i = 0; i < views.length; ++i)
                if (views[i].message === text)
                    return true
            return false
        }
        function openWorkOrder(scenario, properties) {
            OrderDocumentsTestDriver.install(scenario)
            page = stack.push("qrc:/qt/qml/Quorvalin/features/order_revisions/pages/OrderWorkOrderDetailPage.qml",
                              Object.assign({ order: OrderDocumentsTestDriver.order(), sheetData: OrderDocumentsTestDriver.sheet() },
                                            properties || {}), StackView.Immediate)
            verify(page)
            settled(page)
            return page
        }
        function openAccounting(scenario, properties) {
            OrderDocumentsTestDriver.install(scenario)
            page = stack.push("qrc:/qt/qml/Quorvalin/features/order_revisions/pages/OrderAccountingDetailPage.qml",
                              Object.assign({ order: OrderDocumentsTestDriver.order() }, properties || {}), StackView.Immediate)
            verify(page)
            tryVerify(() => !page.controller.isLoading)
            settled(page)
            return page
        }
        function tapPdfTile(name) {
            const tile = findChild(page, name)
            verify(tile && tile.visible)
            // Into the middle of the window: a snack bar of an earlier test may still cover its foot.
            const area = page.scrollArea
            area.contentY = Math.max(-area.topMargin, tile.mapToItem(area.contentItem, 0, 0).y - area.height / 2)
            settled(page)
            mouseClick(tile)
            return tile
        }

        function test_material_list_tints_every_second_row() {
            const list = createTemporaryObject(materialListComponent, root, { rows: OrderDocumentsTestDriver.materialRows(7) })
            verify(list)
            settled(list)
            for (let i = 0; i < 7; ++i) {
                const row = findChild(list, "materialRow" + i)
                verify(row, "row " + i)
                compare(Qt.colorEqual(row.color, list.tint), i % 2 === 1, "row " + (i + 1))
            }
            const footer = findChild(list, "materialListFooter")
            verify(Qt.colorEqual(footer.color, list.tint))
        }

        function test_material_list_without_rows_keeps_header_and_footer() {
            const list = createTemporaryObject(materialListComponent, root, { rows: [] })
            verify(list)
            verify(findChild(list, "materialListHeader").visible)
            verify(findChild(list, "materialListFooter").visible)
            verify(!findChild(list, "materialRow0"))
        }

        function test_given_sheet_shows_the_content_at_once() {
            openWorkOrder({})
            verify(page.controller.hasContent)
            verify(findChild(page, "orderWorkOrderDetailScroll").visible)
            verify(!findChild(page, "orderWorkOrderDetailPageSkeleton").visible)
            compare(page.title, "Work Order - 3042")
            compare(OrderDocumentsTestDriver.calls(), [])
        }

        function test_page_without_sheet_loads_behind_the_placeholder() {
            openWorkOrder({ holdSheet: true }, { sheetData: undefined })
            verify(findChild(page, "orderWorkOrderDetailPageSkeleton").visible)
            OrderDocumentsTestDriver.releaseSheet()
            tryVerify(() => page.controller.hasContent)
            verify(!findChild(page, "orderWorkOrderDetailPageSkeleton").visible)
            compare(OrderDocumentsTestDriver.calls(), ["load:order-3042"])
        }

        function test_pdf_busy_and_pop_guard_until_the_viewer_closes() {
            openWorkOrder({ holdExport: true, holdViewer: true })
            const tile = tapPdfTile("orderWorkOrderViewPdf")
            tryVerify(() => tile.busy)
            page.requestBack()
            compare(stack.depth, 2, "no pop while exporting")
            OrderDocumentsTestDriver.releaseExport()
            tryVerify(() => OrderDocumentsTestDriver.calls().indexOf("viewer:Work Order - 3042") >= 0)
            verify(tile.busy, "busy while the viewer is open")
            page.requestBack()
            compare(stack.depth, 2, "no pop while the viewer is open")
            OrderDocumentsTestDriver.closeViewer()
            tryVerify(() => !tile.busy)
            compare(OrderDocumentsTestDriver.calls().filter(call => call.startsWith("export:")).length, 1)
            page.requestBack()
            tryCompare(stack, "depth", 1)
        }

        function test_failed_export_alerts_and_releases_the_guard() {
            openWorkOrder({ export: "failed" })
            const tile = tapPdfTile("orderWorkOrderViewPdf")
            tryVerify(() => snackShown("The PDF could not be displayed."))
            tryVerify(() => !tile.busy)
            verify(OrderDocumentsTestDriver.calls().every(call => !call.startsWith("viewer:")))
            page.requestBack()
            tryCompare(stack, "depth", 1)
        }

        function test_work_order_pdf_tile_follows_the_policy() {
            openWorkOrder({ member: "none" })
            verify(!findChild(page, "orderWorkOrderViewPdf").visible)
            verify(findChild(page, "orderWorkOrderSummaryCard").visible)
        }

        function test_accounting_title_without_a_work_order_number() {
            openAccounting({ member: "none" }, { order: OrderDocumentsTestDriver.order({ workOrder: false }) })
            compare(page.title, "Accounting - -")
        }

        function test_accounting_refused_member_reads_nothing() {
            openAccounting({ member: "sales" })
            verify(findChild(page, "orderAccountingAccessDenied").visible)
            compare(findChild(page, "orderAccountingAccessDenied").messageKey, "bom_access_denied_message")
            verify(!findChild(page, "orderAccountingViewPdf").visible)
            verify(!findChild(page, "orderAccountingDetailPageSkeleton").visible)
            compare(OrderDocumentsTestDriver.calls(), [])
        }

        function test_accounting_pdf_busy_and_pop_guard() {
            openAccounting({ holdExport: true, holdViewer: true, record: "USD" }, { financialRecord: OrderDocumentsTestDriver.record("USD") })
            compare(page.controller.displayCurrency, "USD")
            const tile = tapPdfTile("orderAccountingViewPdf")
            tryVerify(() => tile.busy)
            page.requestBack()
            compare(stack.depth, 2)
            OrderDocumentsTestDriver.releaseExport()
            tryVerify(() => OrderDocumentsTestDriver.calls().indexOf("export:accounting:USD:offer") >= 0)
            OrderDocumentsTestDriver.closeViewer()
            tryVerify(() => !tile.busy)
            page.requestBack()
            tryCompare(stack, "depth", 1)
        }

        function test_accounting_currency_choice_stays_on_the_page() {
            openAccounting({ record: "EUR" })
            compare(page.controller.displayCurrency, "EUR")
            const toolbar = findChild(page, "orderAccountingCurrencyToolbar")
            verify(toolbar)
            compare(toolbar.rate, 48.35)
            toolbar.changeAction("TL")
            compare(page.controller.displayCurrency, "TL")
            compare(toolbar.rate, undefined)
        }
    }
}
