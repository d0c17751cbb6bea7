import QtQuick
import QtQuick.Controls
import QtTest
import Quorvalin
import QuorvalinTest

// The parameters hub, the raw material and service prices and the templates sub-page pushed over
// a menu page: leaving asks only about valid edits, the currency picker calls only for another
// currency, and the templates page shows loading, the error, the empty note or the list.
Item {
    id: root
    width: 500
    height: 850

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item { objectName: "menuPage" }
    }

    Component {
        id: hubComponent
        ParametersPage {}
    }
    Component {
        id: rawMaterialsComponent
        RawMaterialsPage {}
    }
    Component {
        id: servicesComponent
        ServicesPage {}
    }
    Component {
        id: templatesComponent
        ParametersConfiguratorTemplatesPage {}
    }
    Component {
        id: selectComponent
        Item {
            width: 200
            height: 40
            property var chosen: []
            PriceCurrencySelect {
                objectName: "select"
                currencyCode: "TL"
                changeAction: code => parent.chosen.push(code)
            }
        }
    }

    TestCase {
        name: "ParametersPages"
        when: windowShown

        function cleanup() {
            const page = stack.currentItem
            if (page && page.sheet)
                page.sheet.dismiss()
            tryVerify(() => !page || !page.sheet, 5000)
            while (stack.depth > 1)
                stack.pop(null, StackView.Immediate)
            SettingsPaneController.clearLeaveHandler()
            ConfiguratorTemplatesTestDriver.reset(true)
        }

        function open(component) {
            const page = stack.push(component, {}, StackView.Immediate)
            verify(page)
            tryVerify(() => !isPolishScheduled(page), 5000)
            return page
        }

        function hubField(page, name) {
            const found = findChild(page, name)
            verify(found, name)
            return found
        }

        // Back with valid edits asks; with none or with invalid ones the page leaves at once.
        function test_theHubAsksOnlyAboutValidEdits_data() {
            return [
                { tag: "no edits", text: null, asks: false },
                { tag: "a new width", text: "1200", asks: true },
                { tag: "an emptied width", text: "", asks: false },
            ]
        }

        function test_theHubAsksOnlyAboutValidEdits(data) {
            const page = open(hubComponent)
            if (data.text !== null)
                hubField(page, "fullModuleWidthField").inputItem.text = data.text
            compare(page.hasUnsavedChanges, data.asks)
            page.host.back()
            if (data.asks) {
                tryVerify(() => page.sheet !== null, 5000)
                compare(stack.depth, 2)
            } else {
                tryCompare(stack, "depth", 1)
            }
        }

        // A VAT rate of 0 enables Save; the form then refuses it under the field and stores nothing.
        function test_aVatRateOfZeroIsRefusedByTheForm() {
            const page = open(hubComponent)
            const stored = AppSettings.kdvRate
            const vat = hubField(page, "kdvRateField")
            vat.inputItem.text = "0"
            const save = hubField(page, "parametersSaveButton")
            verify(page.pageState.canSave)
            page.pageState.startSaving()
            const input = findChild(vat, "labeledFieldInput")
            verify(input)
            tryCompare(input, "hasError", true)
            compare(input.shownError, LabelTranslation.translate("please_enter_valid_number"))
            compare(AppSettings.kdvRate, stored)
            compare(stack.depth, 2)
            verify(save.enabled)
        }

        // A window too narrow for panes pushes the sub-page instead of opening it beside the hub.
        function test_aNarrowWindowPushesTheSubPage() {
            const page = open(hubComponent)
            const row = hubField(page, "parametersShortcut_configuratorTemplates")
            row.tapAction()
            tryCompare(stack, "depth", 3)
            compare(stack.currentItem.objectName, "parametersConfiguratorTemplatesPage")
            compare(SettingsPaneController.parametersSubPage, -1)
            // Its back pops it and the hub is shown again.
            stack.currentItem.requestBack()
            tryCompare(stack, "depth", 2)
            compare(stack.currentItem, page)
        }

        function test_theHubShowsTheStoredCountsAndTheRatesFields() {
            const page = open(hubComponent)
            const usd = hubField(page, "usdRateField")
            compare(usd.text, page.pageState.controller.usdRateController.text)
            // A controller change reaches the field without an edit.
            usd.inputItem.text = "99"
            page.pageState.controller.syncExchangeRateFields()
            compare(usd.text, page.pageState.controller.usdRateController.text)
            verify(hubField(page, "parametersShortcut_productionStages").valueText.length > 0)
        }

        function test_thePricePagesAskOnlyAboutValidEdits_data() {
            return [
                { tag: "raw materials, a new price", component: rawMaterialsComponent, key: "epdm", text: "77", asks: true },
                { tag: "raw materials, a negative price", component: rawMaterialsComponent, key: "epdm", text: "-5", asks: false },
                { tag: "services, a new price", component: servicesComponent, key: "labor", text: "901", asks: true },
                { tag: "services, an empty price", component: servicesComponent, key: "labor", text: "", asks: false },
            ]
        }

        function test_thePricePagesAskOnlyAboutValidEdits(data) {
            const page = open(data.component)
            const row = findChild(page, "priceParameterRow_" + data.key)
            verify(row, data.key)
            row.input.inputItem.text = data.text
            compare(page.hasUnsavedChanges, data.asks)
            compare(page.controller.canSavePrices, data.asks)
            page.host.back()
            if (data.asks) {
                tryVerify(() => page.sheet !== null, 5000)
                compare(stack.depth, 2)
            } else {
                tryCompare(stack, "depth", 1)
            }
        }

        // A new number style reaches the fields that show the controllers' texts, typed ones too.
        function test_aNewNumberStyleReachesTheFields() {
            const hub = open(hubComponent)
            const width = hubField(hub, "fullModuleWidthField")
            width.inputItem.text = "1,234"
            const raw = open(rawMaterialsComponent)
            const row = findChild(raw, "priceParameterRow_epdm")
            row.input.inputItem.text = "1,234.5"
            AppSettingsDriver.setDeviceLocaleName("de_DE")
            try {
                tryCompare(row.input, "text", "1.234,5")
                tryCompare(width, "text", "1.234")
            } finally {
                AppSettingsDriver.setDeviceLocaleName("en_US")
            }
        }

        function test_theRawMaterialsPageLeavesTheSheetsOut() {
            const page = open(rawMaterialsComponent)
            verify(findChild(page, "rawMaterialsThicknessRulesCard"))
            verify(!findChild(page, "priceParameterRow_steel_stainless"))
            verify(findChild(page, "priceParameterRow_welding_wire"))
            compare(page.list.model.count, 15)
        }

        function test_theCurrencyMenuCallsOnlyForAnotherCurrency_data() {
            return [
                { tag: "the current one", code: "TL", chosen: [] },
                { tag: "another one", code: "USD", chosen: ["USD"] },
            ]
        }

        function test_theCurrencyMenuCallsOnlyForAnotherCurrency(data) {
            const holder = createTemporaryObject(selectComponent, root)
            const select = findChild(holder, "select")
            mouseClick(select)
            tryVerify(() => select.menu.opened, 5000)
            const entry = findChild(select.menu.contentItem, "priceCurrencyEntry_" + data.code)
            verify(entry)
            tryVerify(() => !isPolishScheduled(select.menu.contentItem))
            mouseClick(entry)
            tryVerify(() => !select.menu.visible, 5000)
            compare(holder.chosen, data.chosen)
        }

        function test_enterTogglesTheCurrencyMenu() {
            const holder = createTemporaryObject(selectComponent, root)
            const select = findChild(holder, "select")
            select.forceActiveFocus()
            keyClick(Qt.Key_Return)
            tryVerify(() => select.menu.opened, 5000)
            select.toggle()
            tryVerify(() => !select.menu.visible, 5000)
        }

        // A tile's tap asks first; cancelling deletes nothing and gives no success haptic.
        function test_cancellingTheDeleteKeepsTheTemplate() {
            ConfiguratorTemplatesTestDriver.reset(true)
            const page = open(templatesComponent)
            ConfiguratorTemplatesTestDriver.deliver([{ description: "Big tank", aFull: 4, aHalf: false, bFull: 3, bHalf: false, hFull: 2, hHalf: true }])
            tryVerify(() => findChild(page, "configuratorTemplateText") !== null)
            HapticsTestDriver.startRecording()
            const text = findChild(page, "configuratorTemplateText")
            let tile = text
            while (tile && typeof tile.tapAction !== "function")
                tile = tile.parent
            verify(tile)
            tile.tapAction()
            const windowContent = root.Window.window.contentItem
            tryVerify(() => findChild(windowContent, "cancelButton") !== null, 5000)
            const cancel = findChild(windowContent, "cancelButton")
            tryVerify(() => !isPolishScheduled(cancel))
            compare(findChild(windowContent, "confirmTitle").text, LabelTranslation.translate("configurator_template_delete_title"))
            mouseClick(cancel)
            tryVerify(() => findChild(windowContent, "cancelButton") === null, 5000)
            compare(HapticsTestDriver.recorded().indexOf("success"), -1)
            compare(ConfiguratorTemplateController.count, 1)
        }

        function test_theTemplatesPageShowsItsState_data() {
            return [
                { tag: "loading", deliver: null, fail: false, shown: "configuratorTemplatesLoading" },
                { tag: "error", deliver: null, fail: true, shown: "configuratorTemplatesError" },
                { tag: "empty", deliver: [], fail: false, shown: "configuratorTemplatesEmpty" },
                { tag: "list", deliver: [{ description: "Big tank", aFull: 4, aHalf: false, bFull: 3, bHalf: false, hFull: 2, hHalf: true }],
                  fail: false, shown: "configuratorTemplateText" },
            ]
        }

        function test_theTemplatesPageShowsItsState(data) {
            ConfiguratorTemplatesTestDriver.reset(true)
            const page = open(templatesComponent)
            if (data.fail)
                ConfiguratorTemplatesTestDriver.failList()
            if (data.deliver !== null)
                ConfiguratorTemplatesTestDriver.deliver(data.deliver)
            const names = ["configuratorTemplatesLoading", "configuratorTemplatesError", "configuratorTemplatesEmpty"]
            tryVerify(() => {
                const item = findChild(page, data.shown)
                return item !== null && item.visible
            }, 5000)
            for (const name of names) {
                if (name !== data.shown)
                    verify(!findChild(page, name).visible, name)
            }
            if (data.shown === "configuratorTemplateText")
                verify(findChild(page, data.shown).text.indexOf("Big tank") >= 0)
        }
    }
}
