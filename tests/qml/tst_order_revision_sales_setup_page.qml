import QtQuick
import QtQuick.Controls
import QtTest
import Quorvalin
import QuorvalinTest

// The revision sales setup page over fake numbering: its opening state, the group's cost, the
// note check and its clearing, the context it closes with, the bearer hint, back, a failed
// numbering and the route that awaits the page.
Item {
    id: root
    width: 1024
    height: 1400

    Component {
        id: pageComponent
        OrderRevisionSalesSetupPage {}
    }

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item {}
    }

    TestCase {
        id: test
        name: "OrderRevisionSalesSetupPage"
        when: windowShown

        property var page: null
        property var finishedWith: undefined
        property int finishedCount: 0

        function initTestCase() {
            NavigationService.navigator = stack
            OrderRevisionSalesSetupTestDriver.reset()
        }

        function open(revisionChanges) {
            finishedWith = undefined
            finishedCount = 0
            page = stack.push(pageComponent, {
                order: OrderRevisionSalesSetupTestDriver.order(),
                offer: OrderRevisionSalesSetupTestDriver.offer({}),
                revision: OrderRevisionSalesSetupTestDriver.revision(revisionChanges || {})
            }, StackView.Immediate)
            verify(page)
            page.finished.connect(context => { finishedWith = context; ++finishedCount })
            settled()
            return page
        }
        function openNumbered(revisionChanges) {
            open(revisionChanges)
            tryCompare(page.pageState, "numberingBusy", false)
            return page
        }
        function settled() {
            tryVerify(() => !polishPending(page) && !stack.busy, 3000)
        }
        function polishPending(item) {
            if (isPolishScheduled(item))
                return true
            for (let i = 0; i < item.children.length; ++i)
                if (polishPending(item.children[i]))
                    return true
            return false
        }
        function child(name) { return findChild(page, name) }
        function pressContinue() {
            const button = child("orderRevisionContinueButton")
            const body = child("orderRevisionSalesSetupBody")
            const y = button.mapToItem(body.contentItem, 0, 0).y
            body.contentY = Math.max(0, Math.min(y - 100, body.contentHeight - body.height))
            tryVerify(() => !polishPending(page))
            mouseClick(button)
        }
        function typeNote(text) {
            const area = child("orderRevisionNoteField").inputItem
            area.forceActiveFocus()
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function init() {
            OrderRevisionSalesSetupTestDriver.reset()
        }
        function cleanup() {
            OrderRevisionSalesSetupTestDriver.releaseNumbering()
            const dialogs = ErrorTestDriver.shownViews("appErrorDialog")
            for (let i = 0; i < dialogs.length; ++i)
                dialogs[i].close()
            tryCompare(AppErrorHandler, "isDialogOpen", false)
            tryVerify(() => findChild(root.Window.window.contentItem, "appKitDialog") === null, 3000)
            while (stack.depth > 1)
                stack.pop(null, StackView.Immediate)
            page = null
        }

        function test_opensWithDefaultsAndWaitsForTheNumbering() {
            OrderRevisionSalesSetupTestDriver.holdNumbering()
            open()
            compare(findChild(child("orderRevisionReasonField"), "valueText").text, "Assembly area constraint")
            compare(findChild(child("orderRevisionCostBearerField"), "valueText").text, "Customer")
            compare(child("orderRevisionCostHint").text, "This amount will be added to the revision offer as a second line item.")
            verify(!child("orderRevisionNoteError").visible)
            const button = child("orderRevisionContinueButton")
            verify(!button.enabled)
            compare(page.pageState.continueToPricing(), false)
            compare(finishedCount, 0)
            OrderRevisionSalesSetupTestDriver.releaseNumbering()
            tryCompare(button, "enabled", true)
            compare(OrderRevisionSalesSetupTestDriver.costCalls(), 1)
        }

        function test_theRequestedConfigurationIsShown() {
            openNumbered()
            const card = child("orderRevisionRequestSection")
            verify(card.visible)
            compare(card.rows.length, 5)
            compare(card.rows[1].value, "4.5 × 3 × 2")
            compare(card.rows[2].value, "29.70 m³")
        }

        function test_costIsThatOfTheWholeGroup_data() {
            return [
                { tag: "three grouped orders", grouped: 3, text: "300.00 EUR" },
                { tag: "an ungrouped revision", grouped: 1, text: "100.00 EUR" },
            ]
        }
        function test_costIsThatOfTheWholeGroup(data) {
            openNumbered({ grouped: data.grouped })
            compare(child("orderRevisionCostAmount").text, data.text)
            page.pageState.costBearer = "manufacturer"
            verify(page.pageState.continueToPricing())
            compare(OrderRevisionSalesSetupTestDriver.contextFields(finishedWith).operationalCostInclVat, data.grouped * 100)
        }

        function test_otherReasonNeedsANote() {
            openNumbered()
            page.pageState.reason = "other"
            typeNote("   ")
            pressContinue()
            const error = child("orderRevisionNoteError")
            tryCompare(error, "visible", true)
            compare(error.text, "Notes are required")
            compare(finishedCount, 0)
            compare(stack.currentItem, page)
            compare(page.pageState.reason, "other")
            compare(page.pageState.note, "   ")
            typeNote("x")
            tryCompare(error, "visible", false)
            pressContinue()
            tryCompare(test, "finishedCount", 1)
            compare(OrderRevisionSalesSetupTestDriver.contextFields(finishedWith).reasonNote, "x")
        }

        function test_contextCarriesTheChoices_data() {
            return [
                { tag: "customer request without a note", reason: "customerRequest", note: "", kept: "" },
                { tag: "blanks around the note go", reason: "other", note: "  crane  access \n", kept: "crane  access" },
                { tag: "production error", reason: "productionError", note: "weld", kept: "weld" },
            ]
        }
        function test_contextCarriesTheChoices(data) {
            openNumbered({ grouped: 2 })
            page.pageState.reason = data.reason
            page.pageState.note = data.note
            pressContinue()
            tryCompare(test, "finishedCount", 1)
            const context = OrderRevisionSalesSetupTestDriver.contextFields(finishedWith)
            compare(context.reason, data.reason)
            compare(context.reasonNote, data.kept)
            compare(context.operationalCostBearer, "customer")
            compare(context.orderId, "order-1")
            compare(context.baseOfferId, "T-100")
            compare(context.revisionId, "rev-2")
            compare(context.groupedOrderIds, ["order-1", "order-2"])
            compare(context.rootOfferNumber, "T-90")
            tryVerify(() => stack.depth === 1)
        }

        function test_numberingTakesTheGroupsHighestNumber() {
            OrderRevisionSalesSetupTestDriver.setMemberNumbers([2, 3])
            openNumbered({ grouped: 2, number: 2 })
            compare(page.pageState.revisionNumber, 3)
            verify(page.pageState.continueToPricing())
            compare(OrderRevisionSalesSetupTestDriver.contextFields(finishedWith).offerRevisionNumber, 3)
        }

        function test_bearerSwitchesTheHintNotTheAmount_data() {
            return [{ tag: "manufacturer", bearer: "manufacturer" }, { tag: "third party", bearer: "thirdParty" }]
        }
        function test_bearerSwitchesTheHintNotTheAmount(data) {
            openNumbered({ grouped: 3 })
            page.pageState.costBearer = data.bearer
            compare(child("orderRevisionCostHint").text,
                    "This amount will not appear on the revision offer; it will be shown on the order detail.")
            compare(child("orderRevisionCostAmount").text, "300.00 EUR")
            compare(OrderRevisionSalesSetupTestDriver.costCalls(), 1)
        }

        function test_backGivesNothing() {
            openNumbered()
            page.backAction()
            tryCompare(test, "finishedCount", 1)
            compare(finishedWith, null)
            tryVerify(() => stack.depth === 1)
        }

        function test_aPageClosedBeforeTheNumberingDropsItsResult_data() {
            return [{ tag: "numbered", fail: false }, { tag: "failed", fail: true }]
        }
        function test_aPageClosedBeforeTheNumberingDropsItsResult(data) {
            OrderRevisionSalesSetupTestDriver.holdNumbering()
            OrderRevisionSalesSetupTestDriver.failNumbering(data.fail)
            open()
            const state = page.pageState
            page.backAction()
            tryVerify(() => stack.depth === 1)
            OrderRevisionSalesSetupTestDriver.releaseNumbering()
            wait(50)
            // The popped page may be gone already; while it lives it keeps its opening numbers.
            if (state) {
                compare(state.rootOfferNumber, "T-100")
                verify(state.numberingBusy)
            }
            compare(ErrorTestDriver.shownViews("appErrorDialog").length, 0)
            compare(finishedCount, 1)
        }

        function test_aFailedNumberingKeepsTheInitialNumbers() {
            OrderRevisionSalesSetupTestDriver.failNumbering(true)
            openNumbered({ number: 2 })
            tryVerify(() => ErrorTestDriver.shownViews("appErrorDialog").length === 1, 5000)
            verify(child("orderRevisionContinueButton").enabled)
            compare(page.pageState.rootOfferNumber, "T-100")
            compare(page.pageState.revisionNumber, 2)
        }

        function test_routeAwaitsThePage_data() {
            return [{ tag: "continued", continued: true }, { tag: "went back", continued: false }]
        }
        function test_routeAwaitsThePage(data) {
            OrderRevisionSalesSetupTestDriver.pushThroughRoute(stack)
            tryVerify(() => stack.depth === 2 && !stack.busy)
            page = stack.currentItem
            tryCompare(page.pageState, "numberingBusy", false)
            verify(!OrderRevisionSalesSetupTestDriver.routeDone())
            if (data.continued)
                verify(page.pageState.continueToPricing())
            else
                page.backAction()
            tryVerify(() => OrderRevisionSalesSetupTestDriver.routeDone())
            const result = OrderRevisionSalesSetupTestDriver.routeResult()
            compare(result.revisionId, data.continued ? "rev-2" : undefined)
        }
    }
}
