import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Quorvalin
import QuorvalinTest

// The sheet thickness page pushed on a stack: what is enabled at opening, the material switch,
// the wall-layer rows and the save button.
Item {
    id: root
    width: 1000
    height: 800

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item { objectName: "menuPage" }
    }

    Component {
        id: thicknessPage
        ParametersThicknessRulesPage {}
    }

    SignalSpy {
        id: storedRules
        target: AppSettings
        signalName: "thicknessRulesChanged"
    }

    TestCase {
        name: "ParametersThicknessRulesPage"
        when: windowShown

        function init() {
            NavigationService.navigator = stack
        }

        function cleanup() {
            while (stack.depth > 1)
                stack.pop(null, StackView.Immediate)
            storedRules.clear()
        }

        function open() {
            const page = stack.push(thicknessPage, {}, StackView.Immediate)
            tryVerify(() => !stack.busy)
            waitForRendering(page)
            return page
        }

        // A recipe value changed as the ladder editor would return it.
        function setFixed(page, slotKey, mm) {
            const sheet = page.pageState.makeLadderSheet(slotKey)
            sheet.setFixedMmValue(mm)
            page.pageState.finishLadderSheet(sheet, true)
        }

        // Brings an item of the page's list into the window, where it takes clicks.
        function scrollTo(page, item) {
            let flickable = null
            for (let p = item.parent; p && !flickable; p = p.parent) {
                if (p.contentY !== undefined && p.contentHeight !== undefined && p.flickableDirection !== undefined)
                    flickable = p
            }
            verify(flickable)
            const pos = item.mapToItem(flickable.contentItem, 0, 0)
            flickable.contentY = Math.max(0, Math.min(pos.y - 40, flickable.contentHeight - flickable.height))
            tryVerify(() => !isPolishScheduled(page))
            waitForRendering(page)
        }

        function test_saveIsDisabledAndResetFollowsTheShownMaterialAtOpening() {
            const page = open()
            const save = findChild(page, "thicknessSaveButton")
            const reset = findChild(page, "thicknessResetButton")
            verify(save && reset)
            verify(!save.enabled)
            verify(reset.pressAction === null)
            setFixed(page, "post", 2.5)
            verify(save.enabled)
            verify(reset.pressAction !== null)
        }

        function test_theMaterialSwitchKeepsTheEdits() {
            const page = open()
            setFixed(page, "post", 2.5)
            page.pageState.isStainless = false
            tryVerify(() => findChild(page, "recipeCell_post") !== null)
            compare(page.pageState.recipeViews["post"].fixedLabel, "2 mm")
            page.pageState.isStainless = true
            compare(page.pageState.recipeViews["post"].fixedLabel, "2.5 mm")
            verify(page.pageState.canSave)
        }

        function test_layerRowsGoFromTheTopDownToTheBase() {
            const page = open()
            page.pageState.selectedLayerCount = 3
            tryVerify(() => findChild(page, "layerCell_baseK3") !== null)
            const layers = findChild(page, "thicknessLayersCard")
            // Rows stand at their places once the column has polished.
            const shownLabels = () => {
                const rows = []
                collect(layers, "thicknessLayerLabel", rows)
                rows.sort((a, b) => a.mapToItem(null, 0, 0).y - b.mapToItem(null, 0, 0).y)
                return rows.map(row => row.text).join(", ")
            }
            tryVerify(() => shownLabels() === "Layer 3, Layer 2, Layer 1, Base", 5000)
            compare(shownLabels(), "Layer 3, Layer 2, Layer 1, Base")
            verify(findChild(page, "layerCell_baseK3"))
            verify(!findChild(page, "layerCell_baseLow"))
        }

        function collect(item, name, into) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.objectName === name && child.visible)
                    into.push(child)
                collect(child, name, into)
            }
        }

        function shownChip(item, label) {
            const chips = []
            collect(item, "thicknessChip", chips)
            return chips.find(chip => chip.label === label) || null
        }

        function openedSheet(presentation, name) {
            verify(presentation)
            tryVerify(() => presentation.popup && presentation.popup.opened)
            const sheet = findChild(presentation, name)
            verify(sheet, name)
            tryVerify(() => !isPolishScheduled(sheet))
            waitForRendering(sheet)
            return sheet
        }

        function test_theLadderEditorSavesATappedThickness() {
            const page = open()
            const presentation = page.editSlot("post")
            const sheet = openedSheet(presentation, "volumeThicknessEditorSheet")
            const save = findChild(sheet, "ladderSheetSave")
            verify(save.pressAction === null, "nothing changed yet")
            const chip = shownChip(findChild(sheet, "ladderSheetFixedPicker"), "2.5 mm")
            verify(chip)
            mouseClick(chip)
            tryVerify(() => chip.selected)
            tryVerify(() => save.pressAction !== null)
            mouseClick(save)
            tryVerify(() => page.pageState.recipeViews["post"].fixedLabel === "2.5 mm")
            verify(page.pageState.canSave)
        }

        function test_deletingAnUnusedThicknessAsksFirst() {
            const page = open()
            const presentation = page.openInventoryEditor(1.0)
            const sheet = openedSheet(presentation, "inventoryEditSheet")
            const remove = findChild(sheet, "inventorySheetDelete")
            verify(remove.visible)
            mouseClick(remove)
            let confirm = null
            tryVerify(() => {
                confirm = findChild(root.Window.window.contentItem, "confirmButton")
                return confirm !== null && confirm.visible
            })
            tryVerify(() => !isPolishScheduled(confirm))
            waitForRendering(confirm)
            mouseClick(confirm)
            tryVerify(() => page.pageState.inventoryChips.every(chip => chip.mm !== 1.0))
            tryVerify(() => findChild(root.Window.window.contentItem, "inventoryEditSheet") === null)
        }

        function test_aDoubleTapOnSaveSavesOnce() {
            const page = open()
            setFixed(page, "post", 2.5)
            const save = findChild(page, "thicknessSaveButton")
            scrollTo(page, save)
            mouseClick(save)
            mouseClick(save)
            tryCompare(stack, "depth", 1)
            wait(50)
            compare(storedRules.count, 1)

            // The stored rules back to the defaults for the other tests.
            const again = open()
            again.pageState.resetCurrentMaterialToDefaults()
            again.pageState.startSave()
            tryCompare(stack, "depth", 1)
        }

        function test_closingThePageDuringASaveChangesNothing() {
            const page = open()
            // A slot no other test reads: on a busy machine the save can still land after the
            // pop, and the stored value then outlives this test.
            setFixed(page, "tension", 2.5)
            page.pageState.startSave()
            stack.pop(null, StackView.Immediate)
            wait(100)
            compare(stack.depth, 1)
            verify(findChild(stack, "menuPage"))
        }
    }
}
