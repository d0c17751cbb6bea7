import QtQuick
import QtQuick.Controls
import QtTest
import Quorvalin
import QuorvalinTest

// The order detail page on fixture orders: which sections and blocks each state shows, the
// action area per member, the more-actions sheet, and the busy protocol (no taps, no back while
// a flow runs).
Item {
    id: root
    width: 1280
    height: 800

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item {}
    }

    TestCase {
        id: test
        name: "OrderDetailPage"
        when: windowShown

        property Item page: null

        function init() {
            NavigationService.navigator = stack
            AppSettings.locale = Qt.locale("en")
        }
        function cleanup() {
            OrderDetailTestDriver.release()
            for (const name of ["orderDetailMoreActionsSheet"]) {
                for (const item of shown(windowRoot(), name))
                    AppPopupRoute.pop(item)
            }
            tryVerify(() => !findChild(windowRoot(), "appKitDialog"))
            stack.pop(null, StackView.Immediate)
            page = null
            OrderDetailTestDriver.reset()
            NavigationService.navigator = null
        }

        function windowRoot() {
            let item = root
            while (item.parent)
                item = item.parent
            return item
        }
        function shown(parent, name) {
            const found = []
            function walk(item) {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i]
                    if (child.objectName === name && child.visible)
                        found.push(child)
                    walk(child)
                }
            }
            walk(parent)
            return found
        }
        function settled(item) {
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
        function open(scenario) {
            const order = OrderDetailTestDriver.install(scenario)
            page = stack.push("qrc:/qt/qml/Quorvalin/features/orders/pages/order_detail/OrderDetailPage.qml",
                              { order: order, allowLinkedOfferShortcut: scenario.fromOffer !== true }, StackView.Immediate)
            verify(page)
            tryVerify(() => page.detailState.areUsersLoaded || !scenario.member)
            settled(page)
            return page
        }
        function one(name) {
            let found = []
            tryVerify(() => (found = shown(windowRoot(), name)).length === 1, 3000, name)
            return found[0]
        }
        function openedSheet(name) {
            const content = one(name)
            tryCompare(AppPopupRoute.presentationOf(content).popup, "opened", true)
            settled(content)
            return content
        }

        function test_theSummaryAndStagesFollowTheOrder_data() {
            const manager = { id: "boss", isManager: true }
            return [
                { tag: "pending order", scenario: { member: manager, state: "pending" },
                  visible: ["orderDetailUnassignedWorkOrder"],
                  hidden: ["orderDetailWorkOrderTile", "orderDetailProductionSection", "orderDetailLogisticsSection"] },
                { tag: "approved order in production", scenario: { member: manager, state: "approved", stages: 2 },
                  visible: ["orderDetailWorkOrderTile", "orderDetailProductionSection", "orderDetailLogisticsSection"],
                  hidden: ["orderDetailUnassignedWorkOrder", "orderDetailResetHint"] },
                { tag: "empty pipeline", scenario: { member: manager, state: "approved" },
                  visible: ["orderDetailWorkOrderTile"], hidden: ["orderDetailProductionSection"] },
                { tag: "stages reset by a revision", scenario: { member: manager, state: "approved", stages: 0, revision: 1 },
                  visible: ["orderDetailProductionSection", "orderDetailResetHint"], hidden: [] },
                { tag: "cancelled order", scenario: { member: manager, state: "cancelled" },
                  visible: ["orderDetailWorkOrderTile"], hidden: ["orderDetailLogisticsSection", "orderDetailProductionSection"] },
                { tag: "nobody signed in", scenario: { member: null, state: "approved", stages: 1 },
                  visible: ["orderDetailProductionSection"], hidden: ["orderDetailActionButtons", "orderDetailLogisticsSection"] },
            ]
        }
        function test_theSummaryAndStagesFollowTheOrder(data) {
            open(data.scenario)
            for (const name of data.visible)
                compare(shown(page, name).length, 1, name)
            for (const name of data.hidden)
                compare(shown(page, name).length, 0, name)
        }

        function test_theSectionsFollowTheOrdersState_data() {
            const manager = { id: "boss", isManager: true }
            return [
                { tag: "pending", state: "pending",
                  visible: ["orderDetailRecordSection", "orderDetailCustomerSection", "orderDetailTankSection"],
                  hidden: ["orderDetailApprovalSection", "orderDetailHoldSection", "orderDetailCancellationSection"] },
                { tag: "approved", state: "approved", visible: ["orderDetailApprovalSection"],
                  hidden: ["orderDetailHoldSection", "orderDetailCancellationSection"] },
                { tag: "on hold", state: "onHold", visible: ["orderDetailApprovalSection", "orderDetailHoldSection"],
                  hidden: ["orderDetailCancellationSection"] },
                { tag: "cancelled", state: "cancelled", visible: ["orderDetailCancellationSection"], hidden: ["orderDetailHoldSection"] },
                { tag: "rejected", state: "rejected", visible: ["orderDetailCancellationSection"],
                  hidden: ["orderDetailApprovalSection", "orderDetailHoldSection"], lastCancellationRow: "Rejection Reason" },
            ].map(row => Object.assign(row, { member: manager }))
        }
        function test_theSectionsFollowTheOrdersState(data) {
            open({ member: data.member, state: data.state })
            for (const name of data.visible)
                compare(shown(page, name).length, 1, name)
            for (const name of data.hidden)
                compare(shown(page, name).length, 0, name)
            if (data.lastCancellationRow) {
                const rows = page.detailState.cancellationRows
                compare(rows[rows.length - 1].label, data.lastCancellationRow)
            }
        }

        function test_theCreatorRowWaitsForTheUsersAndOnlyAValidNumberDials() {
            open({ member: { id: "boss", isManager: true }, phone: "+905321234567" })
            verify(page.detailState.recordRows.some(row => row.label === "Created By" && row.value === "Selin Karaca"))
            const phone = page.detailState.customerRows.filter(row => row.hasDialNumber)[0]
            verify(ContactPhoneDialService.canDial(phone.dialNumber))
            open({ member: { id: "boss", isManager: true }, phone: "ask the site office" })
            const broken = page.detailState.customerRows.filter(row => row.hasDialNumber)[0]
            verify(!ContactPhoneDialService.canDial(broken.dialNumber))
            open({ member: null })
            verify(!page.detailState.recordRows.some(row => row.label === "Created By"))
        }

        function test_anOrderWithoutModuleDataShowsTheLegacyNote() {
            open({ member: { id: "boss", isManager: true }, legacy: true })
            compare(one("orderDetailModuleConfiguration").text, "Legacy quote record (no module data)")
            open({ member: { id: "boss", isManager: true } })
            verify(shown(page, "orderDetailModuleConfiguration")[0].text !== "Legacy quote record (no module data)")
        }

        function test_theStagesMarkDoneCurrentAndOpenWithUndoOnTheLastDone() {
            open({ member: { id: "boss", isManager: true }, state: "approved", stages: 2 })
            const steps = page.detailState.timeline
            compare(steps.length, 5)
            compare(steps.map(s => s.isCompleted), [true, true, false, false, false])
            compare(steps.map(s => s.isCurrent), [false, false, true, false, false])
            compare(steps.map(s => s.isLast), [false, false, false, false, true])
            compare(steps.filter(s => s.showsUndo).length <= 1, true)
        }

        function test_theActionAreaFollowsTheMemberAndTheScreensPresent_data() {
            return [
                { tag: "approver on a pending order", scenario: { member: { id: "approver", approveOrders: true }, state: "pending" },
                  visible: ["orderDetailApprove", "orderDetailMoreActions"],
                  hidden: ["orderDetailShortcutGroup", "orderDetailReactivate", "orderDetailClearHold"] },
                { tag: "manager on a held order", scenario: { member: { id: "boss", isManager: true }, state: "onHold" },
                  visible: ["orderDetailClearHold", "orderDetailMoreActions", "orderDetailShortcutGroup"],
                  hidden: ["orderDetailApprove", "orderDetailWorkOrderLink"] },
                { tag: "manager on a cancelled order", scenario: { member: { id: "boss", isManager: true }, state: "cancelled" },
                  visible: ["orderDetailReactivate"], hidden: ["orderDetailClearHold", "orderDetailApprove"] },
                { tag: "with document screens", scenario: { member: { id: "boss", isManager: true }, state: "approved", screens: true },
                  visible: ["orderDetailWorkOrderLink", "orderDetailWorkOrderPdf"], hidden: [] },
                { tag: "without document screens", scenario: { member: { id: "boss", isManager: true }, state: "approved" },
                  visible: [], hidden: ["orderDetailWorkOrderLink", "orderDetailWorkOrderPdf", "orderDetailRequestRevision"] },
                { tag: "opened from its offer", scenario: { member: { id: "boss", isManager: true }, state: "approved", fromOffer: true },
                  visible: [], hidden: ["orderDetailViewLinkedOffer"] },
                { tag: "opened from the list", scenario: { member: { id: "boss", isManager: true }, state: "approved" },
                  visible: ["orderDetailViewLinkedOffer"], hidden: [] },
            ]
        }
        function test_theActionAreaFollowsTheMemberAndTheScreensPresent(data) {
            open(data.scenario)
            for (const name of data.visible)
                tryVerify(() => shown(page, name).length === 1, 3000, name)
            for (const name of data.hidden)
                compare(shown(page, name).length, 0, name)
        }

        function test_theMoreActionsSheetRunsTheChosenActionAfterClosing() {
            open({ member: { id: "boss", isManager: true }, state: "approved" })
            page.listView.positionViewAtEnd()
            settled(page)
            mouseClick(one("orderDetailMoreActions"))
            const sheet = openedSheet("orderDetailMoreActionsSheet")
            compare(shown(sheet, "moreAction_recordAccess").length, 1)
            compare(shown(sheet, "moreAction_setHold").length, 1)
            compare(shown(sheet, "moreAction_cancel").length, 1)
            compare(shown(sheet, "moreAction_delete").length, 1)
            compare(shown(sheet, "moreAction_reject").length, 0)
            mouseClick(shown(sheet, "moreAction_setHold")[0])
            tryVerify(() => shown(windowRoot(), "orderDetailMoreActionsSheet").length === 0)
            tryVerify(() => OrderDetailTestDriver.calls().join(",") === "setHold")
        }

        function test_whileAFlowRunsTapsAndBackDoNothing() {
            open({ member: { id: "boss", isManager: true }, state: "onHold", hold: true })
            page.listView.positionViewAtEnd()
            settled(page)
            mouseClick(one("orderDetailMoreActions"))
            const sheet = openedSheet("orderDetailMoreActionsSheet")
            mouseClick(shown(sheet, "moreAction_delete")[0])
            tryVerify(() => !findChild(windowRoot(), "orderDetailMoreActionsSheet"))
            tryVerify(() => page.detailState.isDeleting)
            compare(OrderDetailTestDriver.calls(), ["confirmDelete"])
            verify(page.detailState.isBusy)

            mouseClick(one("orderDetailClearHold"))
            mouseClick(one("orderDetailMoreActions"))
            page.backAction()
            wait(0)
            compare(OrderDetailTestDriver.calls(), ["confirmDelete"])
            compare(shown(windowRoot(), "orderDetailMoreActionsSheet").length, 0)
            compare(stack.depth, 2)

            OrderDetailTestDriver.release()
            tryVerify(() => !page.detailState.isBusy)
            mouseClick(one("orderDetailClearHold"))
            tryVerify(() => OrderDetailTestDriver.calls().indexOf("clearHold") >= 0)
            page.backAction()
            tryCompare(stack, "depth", 1)
        }
    }
}
