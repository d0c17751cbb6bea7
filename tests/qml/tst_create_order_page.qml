import QtQuick
import QtQuick.Controls
import QtTest
import Quorvalin
import QuorvalinTest

// The create order page over fake stores: a skeleton until the offer's orders are known, the
// contact fields only for what the offer lacks with errors after a failed submit that follow
// the text, one submission for a double tap with back blocked meanwhile, and the units hint and
// button following the free units.
Item {
    id: root
    width: 1024
    height: 900

    Component {
        id: pageComponent
        CreateOrderPage {}
    }

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item {}
    }

    TestCase {
        id: test
        name: "CreateOrderPage"
        when: windowShown

        property var page: null
        property var finishedWith: undefined
        property int finishedCount: 0

        function initTestCase() {
            NavigationService.navigator = stack
        }

        function open(changes) {
            finishedWith = undefined
            finishedCount = 0
            page = stack.push(pageComponent, { offer: CreateOrderPageTestDriver.offer(changes) }, StackView.Immediate)
            verify(page)
            page.finished.connect(order => { finishedWith = order; ++finishedCount })
            return page
        }
        function openReady(changes) {
            CreateOrderPageTestDriver.reset()
            open(changes)
            settled()
            return page
        }
        function settled() {
            tryVerify(() => !page.pageState.ordersLoading && findChild(page, "createOrderSubmitButton").height > 0
                      && !polishPending(page) && !stack.busy, 3000)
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
        // Scrolls the body until the item is inside the window, then clicks it.
        function clickInView(item) {
            const body = child("createOrderPageBody")
            const y = item.mapToItem(body.contentItem, 0, 0).y
            body.contentY = Math.max(0, Math.min(y - 100, body.contentHeight - body.height))
            tryVerify(() => !polishPending(page))
            mouseClick(item)
        }

        function cleanup() {
            CreateOrderPageTestDriver.releaseCreation()
            CreateOrderPageTestDriver.releaseLookup()
            while (stack.depth > 1)
                stack.pop(null, StackView.Immediate)
            page = null
        }

        function test_skeletonStandsInWhileTheOrdersLoad() {
            CreateOrderPageTestDriver.reset()
            CreateOrderPageTestDriver.holdLookup()
            open({ quantity: 2 })
            verify(page.pageState.ordersLoading)
            verify(page.pageState.inputBlocked)
            tryVerify(() => child("createOrderPageSkeleton").visible)
            verify(!child("createOrderPageBody").visible)
            verify(findChild(child("createOrderPageSkeleton"), "skeletonShimmerScope"))
            CreateOrderPageTestDriver.releaseLookup()
            tryVerify(() => child("createOrderPageBody").visible, 3000)
            verify(!child("createOrderPageSkeleton").visible)
            verify(!page.pageState.inputBlocked)
        }

        function test_aCompleteOfferAsksForNoContact() {
            openReady({ quantity: 1 })
            compare(page.title, LabelTranslation.translate("order_create_title").replace("{number}", "T-9"))
            verify(!child("orderCreateContactCapture").visible)
            compare(child("orderCreateCustomerRows").rows.length, 4)
            compare(child("orderCreateTankSection").rows.length, 4)
            verify(!child("orderCreateUnitsHint").visible, "one unit: no hint")
            verify(child("createOrderSubmitButton").enabled)
        }

        function test_aMissingPhoneIsAskedAndItsErrorsFollowTheText() {
            openReady({ quantity: 2, contactPhone: "" })
            page.pageState.changePhoneCountry("TR")
            compare(child("orderCreateContactPhoneField").country, "TR")
            verify(child("orderCreateContactCapture").visible)
            verify(child("orderCreateContactHint").visible)
            verify(!child("orderCreateContactNameField").visible)
            const phone = child("orderCreateContactPhoneField")
            verify(phone.visible)
            compare(phone.errorText, "", "no error before a submit")
            compare(child("orderCreateCustomerRows").rows.length, 3)

            clickInView(child("createOrderSubmitButton"))
            tryCompare(page.pageState, "showContactErrors", true)
            compare(phone.errorText, "order_create_phone_required")
            compare(CreateOrderPageTestDriver.creations(), 0)
            compare(stack.depth, 2)

            page.pageState.contactPhone = "12"
            compare(phone.errorText, "create_offer_phone_format_error")
            page.pageState.contactPhone = "532 123 45 67"
            compare(phone.errorText, "", "a valid number clears the error")
            verify(page.pageState.showContactErrors, "the flag stays on")

            clickInView(child("createOrderSubmitButton"))
            tryCompare(test, "finishedCount", 1)
            verify(!page.pageState.showContactErrors)
            compare(CreateOrderPageTestDriver.journal()[0], "offer T-9 Ayşe Yılmaz +905321234567")
        }

        function test_bothContactFieldsWhenBothAreMissing() {
            openReady({ quantity: 1, contactName: "", contactPhone: "" })
            verify(child("orderCreateContactNameField").visible)
            verify(child("orderCreateContactPhoneField").visible)
            clickInView(child("createOrderSubmitButton"))
            tryCompare(page.pageState, "showContactErrors", true)
            compare(child("orderCreateContactNameField").errorText, "order_create_contact_name_required")
            compare(child("orderCreateContactPhoneField").errorText, "order_create_phone_required")
            page.pageState.contactName = "ece ak"
            compare(child("orderCreateContactNameField").errorText, "")
        }

        function test_aDoubleTapCreatesOnceAndBackWaits() {
            openReady({ quantity: 2 })
            page.pageState.priority = "urgent"
            page.pageState.specialNotes = "  crane on site "
            CreateOrderPageTestDriver.holdCreation()
            const button = child("createOrderSubmitButton")
            clickInView(button)
            mouseClick(button)
            tryVerify(() => CreateOrderPageTestDriver.isSubmitting())
            compare(CreateOrderPageTestDriver.creations(), 1)
            verify(button.loading, "the button shows its progress")
            verify(!button.enabled)
            verify(page.pageState.inputBlocked)
            verify(!child("orderCreateNotesField").enabled)

            page.goBack()
            compare(stack.depth, 2, "back is blocked while submitting")
            compare(finishedCount, 0)

            CreateOrderPageTestDriver.releaseCreation()
            tryCompare(test, "finishedCount", 1)
            compare(CreateOrderPageTestDriver.creations(), 1)
            compare(CreateOrderPageTestDriver.sourceOfferNumberOf(finishedWith), "T-9-1")
            compare(CreateOrderPageTestDriver.priorityOf(finishedWith), "urgent")
            compare(CreateOrderPageTestDriver.notesOf(finishedWith), "crane on site")
            compare(CreateOrderPageTestDriver.journal(), ["order T-9-1", "order T-9-2", "reload"])
            tryCompare(stack, "depth", 1)
            verify(!CreateOrderPageTestDriver.isSubmitting())
        }

        function test_theHintAndTheButtonFollowTheFreeUnits() {
            const remaining = (free, total) => LabelTranslation.translate("order_create_remaining_units_hint")
                                                   .replace("{remaining}", free).replace("{total}", total)
            CreateOrderPageTestDriver.reset()
            CreateOrderPageTestDriver.storeOrder(2, false)
            CreateOrderPageTestDriver.storeOrder(1, true)
            open({ quantity: 3 })
            settled()
            compare(child("orderCreateUnitsHint").text, remaining(2, 3))
            verify(child("createOrderSubmitButton").enabled)
            cleanup()

            CreateOrderPageTestDriver.reset()
            for (let unit = 1; unit <= 3; ++unit)
                CreateOrderPageTestDriver.storeOrder(unit, false)
            open({ quantity: 3 })
            settled()
            compare(child("orderCreateUnitsHint").text, remaining(0, 3))
            verify(!child("createOrderSubmitButton").enabled, "no free unit")
            clickInView(child("createOrderSubmitButton"))
            wait(50)
            compare(CreateOrderPageTestDriver.creations(), 0)
        }

        function test_theRouteAnswersTheFirstOrderOrNothing() {
            CreateOrderPageTestDriver.reset()
            CreateOrderPageTestDriver.pushThroughRoute(stack, { quantity: 2 })
            tryCompare(stack, "depth", 2)
            page = stack.currentItem
            settled()
            clickInView(child("createOrderSubmitButton"))
            tryVerify(() => CreateOrderPageTestDriver.routeDone(), 3000)
            compare(CreateOrderPageTestDriver.routeResultNumber(), "T-9-1")
            tryCompare(stack, "depth", 1)

            CreateOrderPageTestDriver.pushThroughRoute(stack, { quantity: 2 })
            tryCompare(stack, "depth", 2)
            page = stack.currentItem
            settled()
            page.goBack()
            tryVerify(() => CreateOrderPageTestDriver.routeDone(), 3000)
            compare(CreateOrderPageTestDriver.routeResultNumber(), "")
        }
    }
}
