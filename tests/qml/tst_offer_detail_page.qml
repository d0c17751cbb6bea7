import QtQuick
import QtQuick.Controls
import QtTest
import Quorvalin
import QuorvalinTest

// The offer detail page on fixture data: what the summary, banner, history and action area
// show for different members, the sheet of further actions, and deletion through both
// confirmations.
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
        name: "OfferDetailPage"
        when: windowShown

        property Item page: null

        function init() {
            NavigationService.navigator = stack
            AppSettings.locale = Qt.locale("en")
        }
        function cleanup() {
            for (const name of ["offerDetailMoreActionsSheet", "mosaroActionConfirmSheet", "appActionConfirmBody", "offerLinkedOrdersPicker"]) {
                const open = shown(windowRoot(), name)
                for (const item of open)
                    AppPopupRoute.pop(item)
            }
            tryVerify(() => !findChild(windowRoot(), "appKitDialog"))
            stack.pop(null, StackView.Immediate)
            page = null
            OfferDetailTestDriver.reset()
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
            const offer = OfferDetailTestDriver.install(scenario)
            page = stack.push("qrc:/qt/qml/Quorvalin/features/offers/pages/offer_detail/OfferDetailPage.qml",
                              { offer: offer, showLinkedOrdersAction: true }, StackView.Immediate)
            verify(page)
            tryVerify(() => page.detailState.isPreparedByLoaded || !scenario.member)
            settled(page)
            return page
        }
        function one(name) {
            let found = []
            tryVerify(() => (found = shown(windowRoot(), name)).length === 1, 3000, name)
            return found[0]
        }

        function test_theActionAreaFollowsTheMember_data() {
            return [
                { tag: "salesperson", member: { createQuotes: true, createOrders: true },
                  visible: ["offerDetailViewPdf", "offerDetailCreateOrder", "offerDetailMoreActions"],
                  hidden: ["offerDetailEditPricing", "offerDetailRequestDiscount", "offerDetailViewOrders"] },
                { tag: "manager with every unit ordered", member: { id: "boss", isManager: true }, orders: ["approved"],
                  offer: { quantity: 1 },
                  visible: ["offerDetailViewPdf", "offerDetailViewOrders", "offerDetailEditPricing", "offerDetailMoreActions"],
                  hidden: ["offerDetailCreateOrder", "offerDetailRequestDiscount"] },
                { tag: "quotes only", member: { createQuotes: true },
                  visible: ["offerDetailViewPdf", "offerDetailEditPricing", "offerDetailMoreActions"],
                  hidden: ["offerDetailCreateOrder"] },
            ]
        }
        function test_theActionAreaFollowsTheMember(data) {
            open({ member: data.member, orders: data.orders || [], offer: data.offer || {} })
            for (const name of data.visible)
                compare(shown(page, name).length, 1, name)
            for (const name of data.hidden)
                compare(shown(page, name).length, 0, name)
        }

        function test_aPendingRequestShowsItsBannerAndDefersThePdfAndOrders() {
            open({ member: { createQuotes: true, createOrders: true }, pending: true, history: 3 })
            tryVerify(() => shown(page, "discountRequestPendingBanner").length === 1)
            compare(one("pendingBannerMeta").text, "Selin Karaca → Hakan Akyol")
            compare(shown(page, "pendingBannerCancelButton").length, 1)
            compare(shown(page, "pendingBannerFulfillButton").length, 0)
            compare(shown(page, "offerDetailPdfPendingHint").length, 1)
            compare(shown(page, "offerDetailOrderPendingHint").length, 1)
            verify(!one("offerDetailCreateOrder").enabled)
            compare(shown(page, "discountRequestHistoryEntryCard").length, 3)
            compare(shown(page, "historyEntryOrdinal").map(t => t.text), ["Request 3", "Request 2", "Request 1"])
            compare(one("offerDetailDiscountBadge").label, "Discount request")
        }

        function test_aRevisionHidesPricesFromMembersWithoutCommercialAccess() {
            open({ member: { createOrders: true }, offer: { isRevision: true } })
            compare(shown(page, "offerDetailAmount").length, 0)
            compare(shown(page, "offerDetailViewPdf").length, 0)
            compare(page.detailState.pricingRows.length, 0)
        }

        function test_theMoreActionsSheetRunsTheChosenAction() {
            open({ member: { id: "boss", isManager: true } })
            const more = one("offerDetailMoreActions")
            verify(more.enabled)
            verify(typeof more.pressAction === "function")
            more.pressAction()
            const sheet = openedSheet("offerDetailMoreActionsSheet")
            compare(shown(sheet, "moreAction_recordAccess").length, 1)
            compare(shown(sheet, "moreAction_delete").length, 1)
            compare(shown(sheet, "moreAction_requestDiscount").length, 0)
            mouseClick(shown(sheet, "moreAction_editCustomerInfo")[0])
            tryVerify(() => OfferDetailTestDriver.calls().indexOf("customer") >= 0)
            tryVerify(() => shown(windowRoot(), "offerDetailMoreActionsSheet").length === 0)
        }

        // The confirmation in either form: the Mosaro sheet or the kit dialog.
        function confirmSheets() {
            return shown(windowRoot(), "mosaroActionConfirmSheet").concat(shown(windowRoot(), "appActionConfirmBody"))
        }
        function confirmWith(title) {
            let sheets = []
            tryVerify(() => (sheets = confirmSheets()).length === 1 && findChild(sheets[0], "confirmTitle").text === title, 3000, title)
            settled(sheets[0])
            const presentation = AppPopupRoute.presentationOf(sheets[0])
            tryCompare(presentation.popup, "opened", true)
            mouseClick(findChild(sheets[0], "confirmButton"))
        }

        function test_deletingAsksTwiceAndClosesThePage() {
            open({ member: { id: "boss", isManager: true } })
            page.detailState.confirmDelete()
            confirmWith("Delete Offer")
            confirmWith("Final Confirmation")
            tryVerify(() => OfferDetailTestDriver.calls().indexOf("delete") >= 0)
            tryCompare(stack, "depth", 1)
        }

        function test_aDeleteIsRefusedAtOnceWhileACancelledOrderIsLinked() {
            open({ member: { id: "boss", isManager: true }, orders: ["cancelled"] })
            page.detailState.confirmDelete()
            tryVerify(() => OfferDetailTestDriver.snackBars().length === 1)
            compare(OfferDetailTestDriver.snackBars(),
                    ["This quote cannot be deleted while a linked order exists. Delete the order first."])
            compare(confirmSheets().length, 0)
        }

        // A sheet's content once its popup has opened and its layouts have settled.
        function openedSheet(name) {
            const content = one(name)
            tryCompare(AppPopupRoute.presentationOf(content).popup, "opened", true)
            settled(content)
            return content
        }

        function test_severalActiveOrdersArePickedFromASheetAndCancelOpensNone() {
            open({ member: { id: "boss", isManager: true }, orders: ["approved", "cancelled", "approved"], offer: { quantity: 3 } })
            page.detailState.openLinkedOrders()
            let picker = openedSheet("offerLinkedOrdersPicker")
            compare(shown(picker, "offerLinkedOrderRow").length, 2)
            mouseClick(one("offerLinkedOrdersPickerCancel"))
            tryVerify(() => !findChild(windowRoot(), "offerLinkedOrdersPicker"))
            compare(OfferDetailTestDriver.calls(), [])

            page.detailState.openLinkedOrders()
            picker = openedSheet("offerLinkedOrdersPicker")
            mouseClick(shown(picker, "offerLinkedOrderRow")[1])
            tryVerify(() => OfferDetailTestDriver.calls().indexOf("order:order-3") >= 0)
        }
    }
}
