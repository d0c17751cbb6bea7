import QtQuick
import QtQuick.Controls
import QtTest
import Quorvalin
import QuorvalinTest

// The customer edit page over fake stores: Save follows real changes and the field rules,
// saving closes the page with the normalised offer, a failed save keeps the page with an alert,
// and picking an earlier customer fills the other fields from its newest offer.
Item {
    id: root
    width: 1024
    height: 768

    Component {
        id: pageComponent
        EditOfferCustomerPage {}
    }

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item {}
    }

    TestCase {
        id: test
        name: "EditOfferCustomer"
        when: windowShown

        property var page: null
        property var finishedWith: undefined
        property int finishedCount: 0

        function initTestCase() {
            NavigationService.navigator = stack
        }

        function open(changes, requireContactDetails) {
            EditOfferCustomerTestDriver.reset(true)
            finishedWith = undefined
            finishedCount = 0
            page = stack.push(pageComponent, { offer: EditOfferCustomerTestDriver.offer(changes),
                                               requireContactDetails: requireContactDetails }, StackView.Immediate)
            verify(page)
            page.finished.connect(offer => { finishedWith = offer; ++finishedCount })
            settled()
            return page
        }
        // Laid out: the card's column gives it its height only once polished.
        function settled() {
            tryVerify(() => findChild(page, "editOfferCustomerCard").height > 200 && !polishPending(page) && !stack.busy, 3000)
        }
        function polishPending(item) {
            if (isPolishScheduled(item))
                return true
            for (let i = 0; i < item.children.length; ++i)
                if (polishPending(item.children[i]))
                    return true
            return false
        }
        function field(name) { return findChild(page, name) }
        function setText(name, text) { field(name).inputField.text = text }
        function saveButton() { return findChild(page, "editOfferCustomerSaveButton") }

        function cleanup() {
            while (stack.depth > 1)
                stack.pop(null, StackView.Immediate)
            page = null
        }

        function test_saveFollowsRealChangesOnly() {
            open({}, false)
            compare(page.model.customerTitle, "Acme Ltd")
            compare(page.model.contactPhone, "532 123 45 67")
            verify(!saveButton().enabled)

            setText("createOfferCustomerTitleField", "  ACME   LTD ")
            verify(!page.model.canSave, "a change of case and spacing is no change")
            page.model.contactPhone = "+90 532 123 45 67"
            verify(!page.model.canSave, "the stored phone typed in another form is no change")

            setText("createOfferCustomerTitleField", "acme holding")
            verify(page.model.canSave)
            verify(saveButton().enabled)
            settled()
            mouseClick(saveButton())
            tryCompare(test, "finishedCount", 1)
            compare(EditOfferCustomerTestDriver.customerTitleOf(finishedWith), "Acme Holding")
            compare(EditOfferCustomerTestDriver.savedCustomer().customerTitle, "Acme Holding")
            compare(EditOfferCustomerTestDriver.savedCustomer().contactPhone, "+905321234567")
            tryCompare(stack, "depth", 1)
        }

        function test_requiredContactsKeepSaveDisabledUntilFilled() {
            open({}, true)
            setText("createOfferCityField", "Bursa")
            verify(page.model.canSave)
            page.model.contactPhone = ""
            verify(!page.model.canSave, "an empty phone with required contacts")
            page.model.contactPhone = "532 765 43 21"
            page.model.contactName = " "
            verify(!page.model.canSave, "an empty contact with required contacts")

            open({}, false)
            page.model.contactName = ""
            page.model.contactPhone = ""
            verify(page.model.canSave, "both may be emptied when not required")
            page.model.contactPhone = "12"
            verify(!page.model.canSave, "a phone not valid for the country")
        }

        function test_failedSaveStaysWithAnAlert() {
            open({}, false)
            EditOfferCustomerTestDriver.failSaves(true)
            setText("createOfferCityField", "Bursa")
            settled()
            mouseClick(saveButton())
            tryVerify(() => EditOfferCustomerTestDriver.snackBar().message !== undefined, 3000)
            compare(EditOfferCustomerTestDriver.snackBar().message, LabelTranslation.translate("error_dialog_title"))
            tryCompare(page.model, "isSaving", false)
            compare(finishedCount, 0)
            compare(stack.depth, 2)
            compare(page.model.city, "Bursa")
        }

        function test_theRouteAnswersTheSavedOfferOrNothing() {
            EditOfferCustomerTestDriver.reset(true)
            EditOfferCustomerTestDriver.pushThroughRoute(stack, {}, true)
            tryCompare(stack, "depth", 2)
            page = stack.currentItem
            settled()
            page.model.customerTitle = "Acme Holding"
            settled()
            mouseClick(saveButton())
            tryVerify(() => EditOfferCustomerTestDriver.routeDone(), 3000)
            verify(EditOfferCustomerTestDriver.routeHasResult())
            compare(EditOfferCustomerTestDriver.routeResultTitle(), "Acme Holding")
            tryCompare(stack, "depth", 1)

            EditOfferCustomerTestDriver.pushThroughRoute(stack, {}, false)
            tryCompare(stack, "depth", 2)
            page = stack.currentItem
            settled()
            page.backAction()
            tryVerify(() => EditOfferCustomerTestDriver.routeDone(), 3000)
            verify(!EditOfferCustomerTestDriver.routeHasResult())
            tryCompare(stack, "depth", 1)
        }

        function test_pickingACompanyFillsItsNewestOffer() {
            open({}, false)
            const title = field("createOfferCustomerTitleField")
            title.inputField.inputItem.forceActiveFocus()
            title.inputField.text = "bet"
            tryVerify(() => title.shownOptions.length === 1 && title.shownOptions[0] === "Beta Yapı", 3000)
            title.choose("Beta Yapı")
            compare(page.model.customerTitle, "Beta Yapı")
            compare(page.model.city, "Eskişehir")
            compare(page.model.contactName, "Deniz Kaya")
            compare(page.model.contactPhone, "", "the newest offer of the customer has no phone")
            compare(title.shownOptions.length, 0)

            title.inputField.inputItem.forceActiveFocus()
            title.inputField.text = ""
            tryVerify(() => title.shownOptions.length === 2, 3000)
            title.choose("Berk Su Depoları")
            compare(page.model.phoneCountry, "DE")
            verify(page.model.contactPhone.length > 0)
        }
    }
}
