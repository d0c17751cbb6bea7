import QtQuick
import QtQuick.Controls
import QtTest
import Quorvalin
import QuorvalinTest

// The create offer page over fake services: the form validates only on its actions, the
// quantity takes up to three digits, the preview checks only the phone, a picked company fills
// the other customer fields, the number cannot be edited and stays the same over failed saves,
// the discount request button follows the user, the layout turns to two columns past 640 and
// leaving the page clears the exclusions.
Item {
    id: root
    width: 1024
    height: 768

    Component {
        id: pageComponent
        CreateOfferPage {}
    }

    Item {
        id: frame
        width: root.width
        height: root.height

        StackView {
            id: stack
            anchors.fill: parent
            initialItem: Item {}
        }
    }

    TestCase {
        id: test
        name: "CreateOfferPage"
        when: windowShown

        property var page: null

        function open(role) {
            CreateOfferPageTestDriver.reset(role === undefined ? "sales" : role)
            page = stack.push(pageComponent, { finalPriceTl: 100000 }, StackView.Immediate)
            verify(page)
            settled()
            return page
        }
        function settled() {
            tryVerify(() => page.pageState.offerNumberStatus !== CreateOfferPageState.NumberPending
                      && find("createOfferCustomerCard").height > 200 && !polishPending(page) && !stack.busy, 3000)
        }
        function polishPending(item) {
            if (isPolishScheduled(item))
                return true
            for (let i = 0; i < item.children.length; ++i)
                if (polishPending(item.children[i]))
                    return true
            return false
        }
        function find(name) { return findChild(page, name) }
        function setText(name, text) { find(name).inputField.text = text }
        function fill() {
            setText("createOfferCustomerTitleField", "Acme Ltd")
            setText("createOfferCityField", "Ankara")
        }
        function click(name) {
            const item = find(name)
            verify(item, name)
            tryVerify(() => !polishPending(page), 3000)
            mouseClick(item)
        }
        function typeInto(field, keys) {
            field.inputItem.forceActiveFocus()
            for (let i = 0; i < keys.length; ++i)
                keyClick(keys[i])
        }

        function cleanup() {
            frame.width = root.width
            const hadPage = stack.depth > 1
            const resets = CreateOfferPageTestDriver.exclusionResets()
            while (stack.depth > 1)
                stack.pop(null, StackView.Immediate)
            // A page clears the exclusions a frame after it has gone: let that finish here, not
            // in the next test or after the program has ended.
            if (hadPage)
                tryVerify(() => CreateOfferPageTestDriver.exclusionResets() > resets, 3000)
            page = null
        }

        function test_anEmptyCompanyIsNamedUnderTheFieldAndInTheFooterAndNothingIsSaved() {
            open()
            verify(!page.pageState.showValidationErrors)
            compare(find("createOfferValidationFooter").height, 0)
            click("createOfferSubmitButton")
            const message = LabelTranslation.translate("create_offer_customer_title_required")
            compare(message, "Company name is required.")
            tryCompare(find("createOfferCustomerTitleField").inputField, "shownError", message)
            verify(page.pageState.showValidationErrors)
            const footer = find("createOfferValidationFooter")
            verify(footer.messages.indexOf(message) >= 0)
            verify(footer.height > 0)
            verify(!page.pageState.isGenerating)
            compare(CreateOfferPageTestDriver.builtCount(), 0)
            compare(CreateOfferPageTestDriver.saveCalls(), 0)

            // From now on the footer follows the typing.
            setText("createOfferCustomerTitleField", "Acme Ltd")
            tryVerify(() => find("createOfferValidationFooter").messages.indexOf(message) < 0)
        }

        function test_theQuantityTakesUpToThreeDigitsAndIsRequired() {
            open()
            const quantity = find("createOfferQuantityField")
            compare(quantity.text, "1")
            quantity.inputField.text = ""
            typeInto(quantity.inputField, [Qt.Key_1, Qt.Key_A, Qt.Key_2, Qt.Key_Period, Qt.Key_3, Qt.Key_4])
            compare(quantity.text, "123", "letters and a fourth digit are refused")
            compare(page.pageState.quantityText, "123")

            fill()
            quantity.inputField.text = ""
            click("createOfferSubmitButton")
            tryCompare(quantity.inputField, "shownError", LabelTranslation.translate("required_field"))
            compare(CreateOfferPageTestDriver.builtCount(), 0)
            quantity.inputField.text = "0"
            click("createOfferSubmitButton")
            tryCompare(quantity.inputField, "shownError", LabelTranslation.translate("invalid_value"))
            compare(CreateOfferPageTestDriver.builtCount(), 0)

            quantity.inputField.text = "7"
            click("createOfferSubmitButton")
            tryVerify(() => CreateOfferPageTestDriver.saveCalls() === 1)
            compare(CreateOfferPageTestDriver.lastBuilt().quantity, 7)
        }

        function test_thePreviewChecksOnlyThePhone() {
            open()
            find("createOfferPhoneField").textField.text = "12"
            click("createOfferPreviewButton")
            tryVerify(() => CreateOfferPageTestDriver.snackBarTexts().length === 1)
            compare(CreateOfferPageTestDriver.snackBarTexts()[0], "Enter a valid phone number")
            compare(CreateOfferPageTestDriver.previewCount(), 0)

            find("createOfferPhoneField").textField.text = "532 123 45 67"
            CreateOfferPageTestDriver.holdPreview()
            click("createOfferPreviewButton")
            tryVerify(() => page.pageState.isPreviewing)
            verify(find("createOfferPreviewButton").busy, "the tile shows its spinner")
            verify(find("createOfferSubmitButton").pressAction === null, "no save while the preview runs")
            CreateOfferPageTestDriver.releasePreview()
            tryVerify(() => CreateOfferPageTestDriver.previewCount() === 1, 3000)
            tryVerify(() => !page.pageState.isPreviewing)
            compare(CreateOfferPageTestDriver.lastBuilt().customerTitle, "", "an empty company is allowed")
            compare(CreateOfferPageTestDriver.lastBuilt().contactPhone, "+905321234567")
            compare(CreateOfferPageTestDriver.saveCalls(), 0)
            verify(!page.pageState.showValidationErrors)
        }

        function test_pickingACompanyFillsTheOtherFieldsFromItsNewestOffer() {
            open()
            const title = find("createOfferCustomerTitleField")
            tryVerify(() => title.suggestionTexts.length === 2)
            title.choose("Berk Su Depoları")
            compare(page.pageState.city, "İzmir")
            compare(page.pageState.contactName, "Ece Ak")
            compare(page.pageState.phoneCountry, "DE")
            compare(page.pageState.contactPhone, "1511 2345678")
            compare(CreateOfferPageTestDriver.savedCountries(), ["DE"])

            // Its newest offer has no phone: the phone is emptied.
            title.choose("Beta Yapı")
            compare(page.pageState.city, "Eskişehir")
            compare(page.pageState.contactName, "Deniz Kaya")
            compare(page.pageState.contactPhone, "")
        }

        function test_theNumberCannotBeEditedAndFailedSavesKeepIt() {
            CreateOfferPageTestDriver.reset("sales")
            CreateOfferPageTestDriver.holdNumber()
            page = stack.push(pageComponent, { finalPriceTl: 100000 }, StackView.Immediate)
            const number = find("createOfferNumberField")
            compare(number.text, "")
            verify(number.inputField.readOnly)
            CreateOfferPageTestDriver.releaseNumber()
            tryCompare(number, "text", "19A2B3C4D5E")
            settled()
            typeInto(number.inputField, [Qt.Key_X, Qt.Key_1])
            compare(number.text, "19A2B3C4D5E")

            CreateOfferPageTestDriver.failSaves(2)
            fill()
            for (let attempt = 1; attempt <= 3; ++attempt) {
                click("createOfferSubmitButton")
                tryVerify(() => CreateOfferPageTestDriver.saveCalls() === attempt && !page.pageState.isGenerating, 3000)
            }
            compare(CreateOfferPageTestDriver.storedIds(), ["19A2B3C4D5E"])
            compare(CreateOfferPageTestDriver.numberCalls(), 1)
            compare(page.pageState.customerTitle, "Acme Ltd")
        }

        function test_aFailedAllocationOffersARetry() {
            CreateOfferPageTestDriver.reset("sales")
            CreateOfferPageTestDriver.failNumbers(1)
            page = stack.push(pageComponent, { finalPriceTl: 100000 }, StackView.Immediate)
            settled()
            compare(page.pageState.offerNumberStatus, CreateOfferPageState.NumberFailed)
            const number = find("createOfferNumberField")
            compare(number.inputField.shownError, LabelTranslation.translate("error_dialog_title"))
            click("createOfferNumberRetry")
            tryCompare(number, "text", "19A2B3C4D5E")
            compare(number.inputField.shownError, "")
        }

        function test_theDiscountRequestButtonFollowsTheUser() {
            const cases = [
                { role: "sales", shown: true },
                { role: "manager", shown: false },
                { role: "none", shown: false },
            ]
            for (const c of cases) {
                open(c.role)
                compare(find("createOfferDiscountRequestButton").visible, c.shown, c.role)
                stack.pop(null, StackView.Immediate)
            }
        }

        function test_theDiscountRequestValidatesAndStoresTheOfferWithItsRequest() {
            open()
            click("createOfferDiscountRequestButton")
            tryVerify(() => page.pageState.showValidationErrors)
            compare(CreateOfferPageTestDriver.sheetsShown(), 0, "an invalid form opens no sheet")

            fill()
            CreateOfferPageTestDriver.closeSheetsWithoutSending()
            click("createOfferDiscountRequestButton")
            tryVerify(() => CreateOfferPageTestDriver.sheetsShown() === 1 && !page.pageState.isGenerating, 3000)
            compare(CreateOfferPageTestDriver.storedIds(), [], "a sheet closed without sending stores nothing")

            CreateOfferPageTestDriver.reset("sales")
            page = stack.push(pageComponent, { finalPriceTl: 100000 }, StackView.Immediate)
            settled()
            fill()
            click("createOfferDiscountRequestButton")
            tryVerify(() => CreateOfferPageTestDriver.detailsOpened() === 1, 3000)
            compare(CreateOfferPageTestDriver.storedIds(), ["19A2B3C4D5E"])
            compare(CreateOfferPageTestDriver.requestOfferIds(), ["19A2B3C4D5E"])
        }

        function test_aBodyWiderThan640TakesTwoColumns() {
            frame.width = 640
            open()
            verify(!page.twoColumns)
            const customer = find("createOfferCustomerPanel")
            const settings = find("createOfferSettingsPanel")
            tryVerify(() => settings.y > customer.y + customer.height - 1)
            stack.pop(null, StackView.Immediate)

            frame.width = 641
            open()
            verify(page.twoColumns)
            tryVerify(() => find("createOfferSettingsPanel").x > find("createOfferCustomerPanel").x + 100)
            compare(find("createOfferSettingsPanel").y, 0)
        }

        function test_theCurrencyAndVatChoicesReachTheOffer() {
            open()
            const segments = findChild(find("createOfferCurrencySelector"), "currencySegments")
            let usd = null
            for (let i = 0; i < segments.children.length; ++i)
                if (segments.children[i].objectName === "segment" && segments.children[i].index === 1)
                    usd = segments.children[i]
            verify(usd)
            mouseClick(usd)
            compare(page.pageState.currency, "USD")
            compare(CreateOfferPageTestDriver.displayCurrencies(), ["USD"])

            const vat = find("createOfferVatSwitch")
            compare(vat.title, "VAT Included")
            vat.changeAction(false)
            compare(vat.title, "VAT Excluded")
            fill()
            click("createOfferSubmitButton")
            tryVerify(() => CreateOfferPageTestDriver.saveCalls() === 1, 3000)
            compare(CreateOfferPageTestDriver.lastBuilt().currency, "USD")
            verify(CreateOfferPageTestDriver.lastBuilt().isVatFree)
        }

        function test_theNotesStartOneLineHighAndGrowWithTheText() {
            frame.width = 390
            open()
            const notes = find("createOfferNotesField")
            const oneLine = notes.height
            compare(notes.maxLength, 300)
            notes.text = "Delivery to the construction site in May; a crane stands on site and the access road is narrow."
            compare(page.pageState.specialNotes, notes.text)
            tryVerify(() => notes.height > oneLine + 10, 3000)
            tryVerify(() => find("createOfferNotesPanel").height > notes.height, 3000)
        }

        function test_leavingThePageClearsTheExclusionsAfterTheFrame() {
            open()
            compare(CreateOfferPageTestDriver.exclusionResets(), 0)
            page.backAction()
            tryCompare(stack, "depth", 1)
            tryVerify(() => CreateOfferPageTestDriver.exclusionResets() === 1, 3000)
        }
    }
}
