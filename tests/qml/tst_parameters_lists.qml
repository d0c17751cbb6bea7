import QtQuick
import QtQuick.Controls
import QtTest
import Quorvalin
import QuorvalinTest

// The volume pricing, payment type and production stage pages on the test device's settings
// store: dragging and dropping, the editor sheets' confirm and delete, refused stores, and the
// tier page's limits and base tier.
Item {
    id: root
    width: 1280
    height: 800

    StackView {
        id: stack
        anchors.fill: parent
    }

    SignalSpy {
        id: moves
        signalName: "rowMoved"
    }

    TestCase {
        id: test
        name: "ParametersLists"
        when: windowShown

        property var presentation: null
        property var endedWith: "open"

        function init() {
            NavigationService.navigator = root
            AppSettings.locale = Qt.locale("en")
            AppSettingsDriver.setDeviceLocaleName("en_US")
            ParametersListsTestDriver.refuseStores(false)
            HapticsTestDriver.startRecording()
        }
        function cleanup() {
            if (presentation && presentation.popup && !presentation.finished)
                presentation.dismiss()
            if (presentation) {
                const popup = presentation.popup
                tryVerify(() => !popup || !popup.visible)
            }
            presentation = null
            const confirm = findChild(root.Window.window.contentItem, "appActionConfirmBody")
            if (confirm && confirm.visible)
                mouseClick(findChild(confirm, "cancelButton"))
            tryVerify(() => findChild(root.Window.window.contentItem, "appActionConfirmBody") === null, 3000)
            const dialogs = ErrorTestDriver.shownViews("appErrorDialog")
            for (let i = 0; i < dialogs.length; ++i)
                dialogs[i].close()
            tryCompare(AppErrorHandler, "isDialogOpen", false)
            tryVerify(() => findChild(root.Window.window.contentItem, "appKitDialog") === null, 3000)
            ParametersListsTestDriver.refuseStores(false)
            moves.target = null
            moves.clear()
            stack.clear(StackView.Immediate)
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
        function one(name) {
            let found = []
            tryVerify(() => (found = shown(windowRoot(), name)).length === 1, 5000, name)
            return found[0]
        }
        function settled() {
            function pending(item) {
                if (isPolishScheduled(item))
                    return true
                for (let i = 0; i < item.children.length; ++i)
                    if (pending(item.children[i]))
                        return true
                return false
            }
            tryVerify(() => !pending(windowRoot()))
        }
        function track(p) {
            verify(p)
            presentation = p
            endedWith = "open"
            p.ended.connect(result => test.endedWith = result === undefined ? "closed" : result)
            tryCompare(p.popup, "opened", true)
            settled()
            return p
        }
        function push(file) {
            const page = stack.push("qrc:/qt/qml/Quorvalin/features/settings/pages/parameters_lists/" + file, {},
                                    StackView.Immediate)
            verify(page)
            settled()
            return page
        }
        function sheetChild(name) {
            let found = null
            tryVerify(() => (found = findChild(presentation.popup.contentItem, name)) !== null, 3000, name)
            return found
        }
        // Types into the field; with replace, over all of its text.
        function typeInto(field, text, replace) {
            mouseClick(field.inputItem)
            if (replace)
                field.inputItem.selectAll()
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function waitForStores() {
            // Stores run on the event loop: a few turns let a pending one end.
            wait(50)
        }
        function dragGrip(tile, dy) {
            const grip = findChild(tile, "reorderGrip")
            verify(grip)
            const x = grip.width / 2
            const y = grip.height / 2
            mousePress(grip, x, y)
            const steps = 8
            for (let i = 1; i <= steps; ++i)
                mouseMove(grip, x, y + dy * i / steps, 10, Qt.LeftButton)
            mouseRelease(grip, x, y + dy)
        }
        function confirmDelete(confirm) {
            let body = null
            tryVerify(() => (body = findChild(root.Window.window.contentItem, "appActionConfirmBody")) !== null && body.visible, 3000)
            settled()
            const message = findChild(body, "confirmMessage").text
            mouseClick(findChild(body, confirm ? "confirmButton" : "cancelButton"))
            tryVerify(() => findChild(root.Window.window.contentItem, "appActionConfirmBody") === null, 3000)
            return message
        }

        function test_draggingAStage() {
            const cases = [
                { tag: "first to last", from: 0, rows: 2.6, expected: ["B", "C", "A"], moved: 1 },
                { tag: "last to first", from: 2, rows: -2.6, expected: ["C", "A", "B"], moved: 1 },
                { tag: "drop in place", from: 1, rows: 0.2, expected: ["A", "B", "C"], moved: 0 },
            ]
            for (const c of cases) {
                ParametersListsTestDriver.storeProductionStages(["A", "B", "C"])
                tryCompare(ParametersListsTestDriver, "refusing", false)
                tryVerify(() => ParametersListsTestDriver.productionStages().join() === "A,B,C")
                const page = push("ParametersProductionStagesPage.qml")
                moves.clear()
                moves.target = page.pageState.rows
                ParametersListsTestDriver.takeChangeCount()
                const tile = one("productionStageTile_" + c.from)
                dragGrip(tile, c.rows * (tile.height + 8))
                settled()
                tryVerify(() => ParametersListsTestDriver.productionStages().join() === c.expected.join(), 3000, c.tag)
                waitForStores()
                compare(moves.count, c.moved, c.tag)
                compare(ParametersListsTestDriver.takeChangeCount(), c.moved, c.tag)
                const labels = shown(windowRoot(), "productionStageLabel").map(label => label.text)
                compare(labels, c.expected, c.tag)
                stack.clear(StackView.Immediate)
            }
        }

        function test_draggingAPaymentTypeWithARepeatedLabel() {
            ParametersListsTestDriver.storePaymentTypes([{ label: "Cash", adjustment: 0 }, { label: "Cash", adjustment: -5 },
                                                         { label: "Card", adjustment: 3.5 }])
            tryVerify(() => ParametersListsTestDriver.paymentTypeLabels().length === 3)
            push("ParametersPaymentTypesPage.qml")
            compare(shown(windowRoot(), "paymentTypeAdjustment").map(text => text.text), ["0%", "-5%", "+3.5%"])
            const tile = one("paymentTypeTile_1")
            dragGrip(tile, 1.6 * (tile.height + 8))
            tryVerify(() => ParametersListsTestDriver.paymentTypeAdjustments().join() === "0,3.5,-5", 3000)
            compare(ParametersListsTestDriver.paymentTypeLabels(), ["Cash", "Card", "Cash"])
            settled()
            compare(shown(windowRoot(), "paymentTypeAdjustment").map(text => text.text), ["0%", "+3.5%", "-5%"])
        }

        function test_aDoubleTapOnConfirmStoresOnce() {
            ParametersListsTestDriver.storeProductionStages(["A"])
            tryVerify(() => ParametersListsTestDriver.productionStages().length === 1)
            const page = push("ParametersProductionStagesPage.qml")
            track(page.addStage())
            const confirm = sheetChild("stageSheetConfirm")
            verify(!confirm.enabled || confirm.pressAction === null)
            typeInto(sheetChild("stageSheetLabel"), "  Welding ")
            tryVerify(() => confirm.pressAction !== null)
            mouseClick(confirm)
            mouseClick(confirm)
            tryCompare(test, "endedWith", "closed")
            waitForStores()
            compare(ParametersListsTestDriver.productionStages(), ["A", "Welding"])
            compare(shown(windowRoot(), "productionStageLabel").map(label => label.text), ["A", "Welding"])
        }

        function test_closingDuringAConfirmChangesNothing() {
            const cases = [{ tag: "sheet" }, { tag: "page" }]
            for (const c of cases) {
                ParametersListsTestDriver.storePaymentTypes([{ label: "Cash", adjustment: 0 }])
                tryVerify(() => ParametersListsTestDriver.paymentTypeLabels().join() === "Cash")
                const page = push("ParametersPaymentTypesPage.qml")
                track(page.addPaymentType())
                typeInto(sheetChild("paymentSheetLabel"), "Card")
                const confirm = sheetChild("paymentSheetConfirm")
                tryVerify(() => confirm.pressAction !== null)
                ParametersListsTestDriver.takeChangeCount()
                const popup = presentation.popup
                mouseClick(confirm)
                if (c.tag === "sheet")
                    presentation.dismiss()
                else
                    stack.clear(StackView.Immediate)
                tryVerify(() => !popup || !popup.visible)
                waitForStores()
                compare(ParametersListsTestDriver.paymentTypeLabels(), ["Cash"], c.tag)
                compare(ParametersListsTestDriver.takeChangeCount(), 0, c.tag)
                presentation = null
                stack.clear(StackView.Immediate)
            }
        }

        function test_theSignTypedFirstGoesToTheToggle() {
            ParametersListsTestDriver.storePaymentTypes([])
            tryVerify(() => ParametersListsTestDriver.paymentTypeLabels().length === 0)
            const page = push("ParametersPaymentTypesPage.qml")
            compare(one("reorderableBodyEmpty").text, "No payment types")
            track(page.addPaymentType())
            const adjustment = sheetChild("paymentSheetAdjustment")
            compare(adjustment.text, "0")
            compare(findChild(sheetChild("paymentSheetSignToggle"), "paymentSheetSignText").text, "+")
            typeInto(sheetChild("paymentSheetLabel"), "Cheque")
            typeInto(adjustment, "-5", true)
            compare(adjustment.text, "5")
            compare(findChild(sheetChild("paymentSheetSignToggle"), "paymentSheetSignText").text, "−")
            mouseClick(sheetChild("paymentSheetConfirm"))
            tryCompare(test, "endedWith", "closed")
            tryVerify(() => ParametersListsTestDriver.paymentTypeAdjustments().join() === "-5")
            compare(ParametersListsTestDriver.paymentTypeLabels(), ["Cheque"])
            compare(one("paymentTypeAdjustment").text, "-5%")
        }

        function test_editingTheSignAloneEnablesSave() {
            ParametersListsTestDriver.storePaymentTypes([{ label: "Cheque", adjustment: -3 }])
            tryVerify(() => ParametersListsTestDriver.paymentTypeLabels().join() === "Cheque")
            const page = push("ParametersPaymentTypesPage.qml")
            track(page.editPaymentType(0))
            compare(sheetChild("paymentSheetAdjustment").text, "3")
            const sheet = findChild(presentation.popup.contentItem, "paymentTypeEditorSheet")
            verify(sheet.session.isAdjustmentNegative)
            const confirm = sheetChild("paymentSheetConfirm")
            compare(confirm.pressAction, null)
            mouseClick(sheetChild("paymentSheetSignToggle"))
            tryVerify(() => confirm.pressAction !== null)
            mouseClick(sheetChild("paymentSheetSignToggle"))
            tryCompare(confirm, "pressAction", null)
        }

        function test_aLabelIsCutAtFiftyCharacters() {
            const page = push("ParametersProductionStagesPage.qml")
            track(page.addStage())
            const field = sheetChild("stageSheetLabel")
            const longText = "x".repeat(60)
            const source = Qt.createQmlObject("import QtQuick; TextInput {}", root)
            source.text = longText
            source.selectAll()
            source.copy()
            source.destroy()
            mouseClick(field.inputItem)
            field.inputItem.paste()
            compare(field.text.length, 50)
            for (let i = 0; i < 3; ++i)
                keyClick("y")
            compare(field.text, "x".repeat(50))
        }

        function test_deletingAsksFirst() {
            ParametersListsTestDriver.storeProductionStages(["A", "B"])
            tryVerify(() => ParametersListsTestDriver.productionStages().join() === "A,B")
            const page = push("ParametersProductionStagesPage.qml")
            track(page.editStage(0))
            mouseClick(sheetChild("stageSheetDelete"))
            compare(confirmDelete(false), "This production stage will be removed from parameters. Existing order snapshots are not affected.")
            verify(presentation.popup.visible)
            compare(test.endedWith, "open")
            compare(ParametersListsTestDriver.productionStages(), ["A", "B"])
            compare(HapticsTestDriver.recorded().filter(name => name === "success").length, 0)

            mouseClick(sheetChild("stageSheetDelete"))
            confirmDelete(true)
            tryCompare(test, "endedWith", "closed")
            tryVerify(() => ParametersListsTestDriver.productionStages().join() === "B")
            tryVerify(() => HapticsTestDriver.recorded().indexOf("success") >= 0)
            compare(shown(windowRoot(), "productionStageLabel").map(label => label.text), ["B"])
        }

        function test_aRefusedStoreKeepsTheSheetOpen() {
            const cases = [{ tag: "stage add" }, { tag: "payment type delete" }]
            for (const c of cases) {
                ParametersListsTestDriver.storeProductionStages(["A"])
                ParametersListsTestDriver.storePaymentTypes([{ label: "Cash", adjustment: 0 }])
                tryVerify(() => ParametersListsTestDriver.productionStages().join() === "A"
                          && ParametersListsTestDriver.paymentTypeLabels().join() === "Cash")
                HapticsTestDriver.startRecording()
                if (c.tag === "stage add") {
                    const page = push("ParametersProductionStagesPage.qml")
                    ParametersListsTestDriver.refuseStores(true)
                    tryCompare(ParametersListsTestDriver, "refusing", true)
                    track(page.addStage())
                    typeInto(sheetChild("stageSheetLabel"), "Welding")
                    const confirm = sheetChild("stageSheetConfirm")
                    tryVerify(() => confirm.pressAction !== null)
                    mouseClick(confirm)
                    tryVerify(() => ErrorTestDriver.shownViews("appErrorDialog").length === 1, 5000, c.tag)
                    verify(presentation.popup.visible, c.tag)
                    compare(findChild(presentation.popup.contentItem, "productionStageEditorSheet").submitting, false, c.tag)
                    compare(ParametersListsTestDriver.productionStages(), ["A"], c.tag)
                    compare(shown(windowRoot(), "productionStageLabel").map(label => label.text), ["A"], c.tag)
                } else {
                    const page = push("ParametersPaymentTypesPage.qml")
                    ParametersListsTestDriver.refuseStores(true)
                    tryCompare(ParametersListsTestDriver, "refusing", true)
                    track(page.editPaymentType(0))
                    mouseClick(sheetChild("paymentSheetDelete"))
                    confirmDelete(true)
                    tryCompare(test, "endedWith", "closed")
                    tryVerify(() => ErrorTestDriver.shownViews("appErrorDialog").length === 1, 5000, c.tag)
                    compare(ParametersListsTestDriver.paymentTypeLabels(), ["Cash"], c.tag)
                    tryCompare(page.pageState.rows, "count", 1)
                }
                compare(HapticsTestDriver.recorded().filter(name => name === "success").length, 0, c.tag)
                cleanup()
                NavigationService.navigator = root
            }
        }

        function test_aRefusedTierStoreKeepsTheSheetOpen() {
            const cases = [{ tag: "edit" }, { tag: "delete" }]
            for (const c of cases) {
                ParametersListsTestDriver.storeVolumePricingTiers([[0, 30, 15], [10, 18, 12]])
                tryVerify(() => ParametersListsTestDriver.volumePricingTiers().length === 2)
                HapticsTestDriver.startRecording()
                const page = push("ParametersVolumePricingPage.qml")
                ParametersListsTestDriver.refuseStores(true)
                tryCompare(ParametersListsTestDriver, "refusing", true)
                track(page.editTier(1))
                if (c.tag === "edit") {
                    typeInto(sheetChild("tierSheetMargin"), "20", true)
                    const confirm = sheetChild("tierSheetConfirm")
                    tryVerify(() => confirm.pressAction !== null)
                    mouseClick(confirm)
                    tryVerify(() => ErrorTestDriver.shownViews("appErrorDialog").length === 1, 5000, c.tag)
                    verify(presentation.popup.visible, c.tag)
                    compare(findChild(presentation.popup.contentItem, "volumePricingTierEditorSheet").submitting, false, c.tag)
                } else {
                    mouseClick(sheetChild("tierSheetDelete"))
                    confirmDelete(true)
                    tryCompare(test, "endedWith", "closed")
                    tryVerify(() => ErrorTestDriver.shownViews("appErrorDialog").length === 1, 5000, c.tag)
                }
                compare(ParametersListsTestDriver.volumePricingTiers(), [[0, 30, 15], [10, 18, 12]], c.tag)
                tryCompare(one("volumePricingTierTile_1"), "subtitle", "Profitability %18 · Maximum Discount %12")
                compare(HapticsTestDriver.recorded().filter(name => name === "success").length, 0, c.tag)
                cleanup()
                NavigationService.navigator = root
            }
        }

        function test_tenTiersDisableAdd() {
            const tiers = []
            for (let i = 0; i < 10; ++i)
                tiers.push([i * 5, 25, 20])
            ParametersListsTestDriver.storeVolumePricingTiers(tiers)
            tryVerify(() => ParametersListsTestDriver.volumePricingTiers().length === 10)
            const page = push("ParametersVolumePricingPage.qml")
            compare(one("volumePricingAdd").pressAction, null)
            compare(page.addTier(), null)
            compare(one("volumePricingTierTile_0").title, "0.00 – 5.00 m³")
            compare(one("volumePricingTierTile_9").title, "45.00 m³ and above")
        }

        function test_anEmptyListAddsTheBaseTier() {
            ParametersListsTestDriver.storeVolumePricingTiers([])
            tryVerify(() => ParametersListsTestDriver.volumePricingTiers().length === 0)
            const page = push("ParametersVolumePricingPage.qml")
            compare(one("volumePricingRequired").text, "At least one pricing tier is required.")
            track(page.addTier())
            verify(sheetChild("tierSheetBaseHint").visible)
            verify(!sheetChild("tierSheetMinVolume").visible)
            compare(sheetChild("tierSheetMargin").text, "25")
            compare(sheetChild("tierSheetDiscount").text, "20")
            mouseClick(sheetChild("tierSheetConfirm"))
            tryCompare(test, "endedWith", "closed")
            tryVerify(() => ParametersListsTestDriver.volumePricingTiers().length === 1)
            compare(ParametersListsTestDriver.volumePricingTiers()[0], [0, 25, 20])
            compare(one("volumePricingTierTile_0").title, "All volumes")
            compare(one("volumePricingTierTile_0").subtitle, "Profitability %25 · Maximum Discount %20")
        }

        function test_aHalfPercentTierOpensUnchanged() {
            ParametersListsTestDriver.storeVolumePricingTiers([[0, 12.5, 20], [10, 18, 12]])
            tryVerify(() => ParametersListsTestDriver.volumePricingTiers().length === 2)
            const page = push("ParametersVolumePricingPage.qml")
            compare(one("volumePricingTierTile_0").subtitle, "Profitability %12.5 · Maximum Discount %20")
            track(page.editTier(0))
            compare(sheetChild("tierSheetMargin").text, "12.5")
            compare(sheetChild("tierSheetConfirm").pressAction, null)
            // No delete for the base tier.
            verify(!sheetChild("tierSheetDelete").visible)
        }

        function test_aTakenMinimumIsRefusedAndAFreeOneListed() {
            ParametersListsTestDriver.storeVolumePricingTiers([[0, 30, 15], [10, 18, 12], [20, 15, 10]])
            tryVerify(() => ParametersListsTestDriver.volumePricingTiers().length === 3)
            const page = push("ParametersVolumePricingPage.qml")
            track(page.addTier())
            const minimum = sheetChild("tierSheetMinVolume")
            compare(minimum.text, "25.00")
            compare(sheetChild("tierSheetMargin").text, "15")
            typeInto(minimum, "10", true)
            tryCompare(minimum, "shownError", "Each new tier must have a higher volume threshold than the previous one.")
            compare(sheetChild("tierSheetConfirm").pressAction, null)
            typeInto(minimum, "15", true)
            tryVerify(() => sheetChild("tierSheetConfirm").pressAction !== null)
            mouseClick(sheetChild("tierSheetConfirm"))
            tryCompare(test, "endedWith", "closed")
            tryVerify(() => ParametersListsTestDriver.volumePricingTiers().length === 4)
            compare(ParametersListsTestDriver.volumePricingTiers().map(tier => tier[0]), [0, 10, 15, 20])
            compare(one("volumePricingTierTile_1").title, "10.00 – 15.00 m³")
        }

        function test_aListTheValidatorRefusesShowsAnAlert() {
            // A stored list without a base tier cannot be stored again.
            ParametersListsTestDriver.storeVolumePricingTiers([[10, 25, 20]])
            tryVerify(() => ParametersListsTestDriver.volumePricingTiers().length === 1)
            const page = push("ParametersVolumePricingPage.qml")
            track(page.editTier(0))
            const margin = sheetChild("tierSheetMargin")
            typeInto(margin, "30", true)
            tryVerify(() => sheetChild("tierSheetConfirm").pressAction !== null)
            mouseClick(sheetChild("tierSheetConfirm"))
            tryCompare(test, "endedWith", "closed")
            const text = LabelTranslation.translate("volume_pricing_base_tier_required")
            tryVerify(() => ErrorTestDriver.shownViews("appSnackBar").some(view => view.message === text), 3000)
            compare(ParametersListsTestDriver.volumePricingTiers()[0], [10, 25, 20])
            compare(one("volumePricingTierTile_0").subtitle, "Profitability %25 · Maximum Discount %20")
        }

        function test_deletingATierAsksFirst() {
            ParametersListsTestDriver.storeVolumePricingTiers([[0, 30, 15], [10, 18, 12], [20, 15, 10]])
            tryVerify(() => ParametersListsTestDriver.volumePricingTiers().length === 3)
            const page = push("ParametersVolumePricingPage.qml")
            track(page.editTier(1))
            mouseClick(sheetChild("tierSheetDelete"))
            confirmDelete(false)
            verify(presentation.popup.visible)
            compare(ParametersListsTestDriver.volumePricingTiers().length, 3)
            mouseClick(sheetChild("tierSheetDelete"))
            confirmDelete(true)
            tryCompare(test, "endedWith", "closed")
            tryVerify(() => ParametersListsTestDriver.volumePricingTiers().length === 2)
            compare(one("volumePricingTierTile_0").title, "0.00 – 20.00 m³")
        }
    }
}
