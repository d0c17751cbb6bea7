import QtQuick
import QtQuick.Controls
import QtTest
import Quorvalin
import QuorvalinTest

// The revision detail page over the fake workflow store: a double tap on "Customer approved"
// approves once, a busy page blocks its actions, the more-actions sheet opened busy takes no
// taps, and a refused approval shows its alert and stays.
Item {
    id: root
    width: 1024
    height: 1400

    Component {
        id: pageComponent
        OrderRevisionDetailPage {}
    }

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item {}
    }

    TestCase {
        id: test
        name: "OrderRevisionDetailPage"
        when: windowShown

        property var page: null
        property var finishedWith: undefined
        property int finishedCount: 0

        function initTestCase() {
            NavigationService.navigator = stack
        }
        function init() {
            OrderRevisionDetailTestDriver.reset()
        }
        function cleanup() {
            OrderRevisionDetailTestDriver.releaseApproval()
            const sheet = findChild(root.Window.window.contentItem, "orderRevisionDetailMoreActionsSheet")
            if (sheet)
                AppPopupRoute.pop(sheet)
            tryVerify(() => findChild(root.Window.window.contentItem, "orderRevisionDetailMoreActionsSheet") === null, 3000)
            while (stack.depth > 1)
                stack.pop(null, StackView.Immediate)
            page = null
        }

        function open(options, activeRevision) {
            finishedWith = undefined
            finishedCount = 0
            page = stack.push(pageComponent, {
                order: OrderRevisionDetailTestDriver.order(activeRevision || 0),
                revision: OrderRevisionDetailTestDriver.revision(options || {}),
                callbacks: OrderRevisionDetailTestDriver.callbacks()
            }, StackView.Immediate)
            verify(page)
            page.finished.connect(result => { finishedWith = result; ++finishedCount })
            tryCompare(page.pageState, "loading", false)
            settled()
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
        function button(action) {
            return findChild(findChild(page, "orderRevisionAction_" + action), "button")
        }
        function buttonFor(action) {
            const slot = findChild(page, "orderRevisionAction_" + action)
            for (let i = 0; i < slot.children.length; ++i)
                if (slot.children[i].visible)
                    return slot.children[i]
            return null
        }

        function test_aDoubleTapOnCustomerApprovedApprovesOnce() {
            OrderRevisionDetailTestDriver.holdApproval()
            open({ status: "pendingCustomerApproval" })
            const approve = buttonFor("approve")
            verify(approve)
            mouseClick(approve)
            mouseClick(approve)
            compare(OrderRevisionDetailTestDriver.count("approve"), 1)
            verify(page.pageState.busy)
            OrderRevisionDetailTestDriver.releaseApproval()
            tryCompare(test, "finishedCount", 1)
            compare(OrderRevisionDetailTestDriver.resultKind(finishedWith), "order")
            compare(OrderRevisionDetailTestDriver.updates(), 1)
            compare(OrderRevisionDetailTestDriver.storeRuns(), 1)
            tryCompare(stack, "depth", 1)
        }

        function test_aBusyPageBlocksItsActions() {
            OrderRevisionDetailTestDriver.holdApproval()
            open({ status: "pendingCustomerApproval" })
            mouseClick(buttonFor("approve"))
            verify(page.pageState.busy)
            const pricing = buttonFor("editPricing")
            verify(!pricing.enabled)
            verify(!buttonFor("approve").enabled)
            const more = findChild(page, "orderRevisionMoreActions")
            verify(!more.enabled)
            mouseClick(pricing)
            mouseClick(more)
            compare(OrderRevisionDetailTestDriver.count("pricing:R-1"), 0)
            verify(findChild(root.Window.window.contentItem, "orderRevisionDetailMoreActionsSheet") === null)
            verify(!page.scrollArea.enabled)
        }

        function test_theSheetOpenedBusyOffersNothing() {
            OrderRevisionDetailTestDriver.holdApproval()
            open({ status: "pendingCustomerApproval" })
            mouseClick(buttonFor("approve"))
            page.pageState.showMoreActions()
            let sheet = null
            tryVerify(() => (sheet = findChild(root.Window.window.contentItem, "orderRevisionDetailMoreActionsSheet")) !== null, 3000)
            const reject = findChild(sheet, "moreAction_reject")
            const cancel = findChild(sheet, "moreAction_cancel")
            verify(reject && cancel)
            verify(!reject.enabled)
            verify(!cancel.enabled)
            verify(reject.loading)
            tryVerify(() => !polishPending(sheet))
            mouseClick(reject)
            compare(OrderRevisionDetailTestDriver.count("askReject"), 0)
            verify(findChild(root.Window.window.contentItem, "orderRevisionDetailMoreActionsSheet") !== null)
        }

        function test_theSheetStartsItsActionAfterClosing() {
            open({ status: "pendingCustomerApproval" })
            const more = findChild(page, "orderRevisionMoreActions")
            verify(more.enabled)
            mouseClick(more)
            let sheet = null
            tryVerify(() => (sheet = findChild(root.Window.window.contentItem, "orderRevisionDetailMoreActionsSheet")) !== null, 3000)
            const cancel = findChild(sheet, "moreAction_cancel")
            verify(cancel.enabled)
            // A tap during the opening transition is lost on a slow machine.
            tryCompare(AppPopupRoute.presentationOf(sheet).popup, "opened", true)
            tryVerify(() => !polishPending(sheet))
            mouseClick(cancel)
            tryCompare(test, "finishedCount", 1)
            compare(OrderRevisionDetailTestDriver.count("askCancel"), 1)
            compare(OrderRevisionDetailTestDriver.resultKind(finishedWith), "revision")
            compare(OrderRevisionDetailTestDriver.updates(), 0)
        }

        function test_aRefusedApprovalShowsTheAlertAndStays() {
            // A stale screen may still run the approval; the workflow asks the rules again.
            OrderRevisionDetailTestDriver.signIn("viewer")
            open({ status: "pendingCustomerApproval" })
            page.pageState.runAction("approve")
            tryVerify(() => OrderRevisionDetailTestDriver.approveFailedShown() === 1)
            tryVerify(() => ErrorTestDriver.shownViews("appSnackBar").length > 0)
            compare(finishedCount, 0)
            compare(stack.currentItem, page)
            verify(!page.pageState.busy)
        }
    }
}
