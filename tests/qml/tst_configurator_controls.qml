import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

// The configurator's controls: counters, the thickness table and components card with their
// manager-only actions, the share scope, the override sheet and the currency selector.
Item {
    id: root
    width: 480
    height: 900

    Component {
        id: thicknessTableComponent
        ThicknessTable { width: 420 }
    }
    Component {
        id: componentsCardComponent
        MosaroConfiguratorComponentsCard { width: 420 }
    }
    Component {
        id: dimensionsCardComponent
        MosaroConfiguratorDimensionsCard { width: 420 }
    }
    Component {
        id: installationComponent
        Column {
            width: 420
            InstallationSpaceCard { objectName: "spaceCard"; width: 420 }
            MosaroConfiguratorInstallationCard { objectName: "adaptiveCard"; width: 420 }
        }
    }
    Component {
        id: sharedTableComponent
        ConfiguratorShareThemeScope {
            width: 420
            height: 600
            ThicknessTable {
                objectName: "sharedTable"
                width: 420
                sharePreview: true
            }
        }
    }
    Component {
        id: overrideSheetComponent
        MosaroThicknessOverrideSheet {
            // Not taken for a sheet that a popup shows.
            objectName: "sheetContentUnderTest"
            width: 400
            componentLabel: "2. Layer Modules"
            targetKind: 1
            layerIndex: 1
            currentMm: 2.0
            thicknesses: [1.5, 2.0, 3.0]
        }
    }
    Component {
        id: currencyComponent
        ConfiguratorCurrencySelector { width: 420 }
    }
    Component {
        id: materialComponent
        MosaroConfiguratorMaterialProjectCard { width: 420 }
    }

    TestCase {
        id: test
        name: "ConfiguratorControls"
        when: windowShown

        function init() {
            ConfiguratorControlsTestDriver.resetConfigurator()
            ConfiguratorControlsTestDriver.setManager(false)
            AppSettings.themeMode = AppSettings.Light
            AppSettings.displayCurrency = "TL"
        }

        function cleanup() {
            for (const sheet of openSheets())
                AppPopupRoute.pop(sheet)
            tryVerify(() => openSheets().length === 0)
            ConfiguratorControlsTestDriver.resetConfigurator()
            ConfiguratorControlsTestDriver.setManager(false)
            AppSettings.themeMode = AppSettings.System
        }

        function childrenNamed(item, name) {
            let found = []
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.objectName === name)
                    found.push(child)
                found = found.concat(childrenNamed(child, name))
            }
            return found
        }

        function polishPending(item) {
            if (item.isPolishScheduled)
                return true
            for (let i = 0; i < item.children.length; ++i) {
                if (polishPending(item.children[i]))
                    return true
            }
            return false
        }

        // Positioners place their items at the next polish: click only after it.
        function settle(item) {
            tryVerify(() => !polishPending(item))
        }

        function openSheets() {
            return childrenNamed(root.Window.window.contentItem, "thicknessOverrideSheet")
        }

        function tapCentre(item) {
            mouseClick(item, item.width / 2, item.height / 2)
        }

        // Layer 2 of a 2 × 2 × 2 tank: kind 1, index 1.
        function overrideLayerTwo() {
            ThicknessOverrideSheet.choose(1, 1, 5.0)
            verify(TankConfigController.hasThicknessOverrides)
        }

        function test_stepperAndToggleTapsChangeTheState_data() {
            return [
                { tag: "height plus", row: "heightRow", control: "stepperPlus", full: 3, half: false },
                { tag: "height minus", row: "heightRow", control: "stepperMinus", full: 1, half: false },
                { tag: "height half", row: "heightRow", control: "dimensionHalfToggle", full: 2, half: true },
                { tag: "length half", row: "lengthRow", control: "dimensionHalfToggle", full: 2, half: true },
                { tag: "width plus", row: "widthRow", control: "stepperPlus", full: 3, half: false },
            ]
        }
        function test_stepperAndToggleTapsChangeTheState(data) {
            const card = createTemporaryObject(dimensionsCardComponent, root)
            settle(card)
            const row = childrenNamed(card, data.row)[0]
            tapCentre(childrenNamed(row, data.control)[0])
            const prefix = data.row === "heightRow" ? "h" : data.row === "lengthRow" ? "a" : "b"
            compare(TankConfigController[prefix + "Full"], data.full)
            compare(TankConfigController[prefix + "Half"], data.half)
            compare(childrenNamed(row, "stepperValue")[0].text, String(data.full))
        }

        function test_theSummaryFollowsTheStateAndTheUnitRule() {
            const card = createTemporaryObject(dimensionsCardComponent, root)
            const summary = childrenNamed(childrenNamed(card, "lengthRow")[0], "dimensionSummary")[0]
            compare(summary.text, "2 Modules (2.16 m)")
            TankConfigController.aHalf = true
            compare(summary.text, "2.5 Modules (2.70 m)")
            TankConfigController.aFull = 1
            TankConfigController.aHalf = false
            compare(summary.text, "1 Module (1.08 m)")
        }

        function test_aNonManagerCannotTapRowsAndSeesNoReset() {
            overrideLayerTwo()
            const table = createTemporaryObject(thicknessTableComponent, root)
            const card = createTemporaryObject(componentsCardComponent, root)
            settle(card)
            const tableRows = childrenNamed(table, "thicknessRow")
            compare(tableRows.length, 4)
            for (const row of tableRows)
                verify(!row.hasAction, row.label)
            for (const row of childrenNamed(card, "componentRow"))
                verify(!row.hasAction, row.label)
            verify(!childrenNamed(table, "thicknessResetButton")[0].visible)
            verify(!childrenNamed(card, "componentsResetButton")[0].visible)
            // The highlight shows to everyone.
            verify(card.highlighted)
        }

        function test_aManagerSeesTheOverrideHighlightedAndResetClearsIt() {
            ConfiguratorControlsTestDriver.setManager(true)
            overrideLayerTwo()
            const table = createTemporaryObject(thicknessTableComponent, root)
            // Below the table, so that taps on the table reach it.
            const card = createTemporaryObject(componentsCardComponent, root, { y: 460 })
            settle(table)
            settle(card)
            const labels = childrenNamed(table, "thicknessRow").map(row => row.label)
            compare(labels, ["Roof Panels", "2. Layer Modules", "1. Layer Modules", "Base Panels"])
            compare(childrenNamed(table, "thicknessRow").map(row => row.highlighted), [false, true, false, false])
            compare(childrenNamed(card, "componentRow").map(row => row.overridden), [false, true, false, false])
            compare(childrenNamed(table, "thicknessRow")[1].thicknessText, "5.0 mm")
            verify(childrenNamed(table, "thicknessRow")[1].hasAction)
            verify(card.highlighted)
            compare(card.border.width, 1.5)

            const reset = childrenNamed(table, "thicknessResetButton")[0]
            verify(reset.visible)
            settle(table)
            tapCentre(reset)
            verify(!TankConfigController.hasThicknessOverrides)
            compare(childrenNamed(table, "thicknessRow").map(row => row.highlighted), [false, false, false, false])
            verify(!reset.visible)
            verify(!card.highlighted)
            verify(!childrenNamed(card, "componentsResetButton")[0].visible)
        }

        function test_rowsFollowTheLayerCountInPlace() {
            const table = createTemporaryObject(thicknessTableComponent, root)
            const bottom = childrenNamed(table, "thicknessRow")[2]
            compare(bottom.label, "1. Layer Modules")
            TankConfigController.hHalf = true
            const labels = childrenNamed(table, "thicknessRow").map(row => row.label)
            compare(labels, ["Roof Panels", "3. Layer Modules (1/2)", "2. Layer Modules", "1. Layer Modules", "Base Panels"])
            TankConfigController.hHalf = false
            compare(childrenNamed(table, "thicknessRow").length, 4)
        }

        function test_theShareScopeKeepsLightPlainRows() {
            ConfiguratorControlsTestDriver.setManager(true)
            AppSettings.themeMode = AppSettings.Dark
            overrideLayerTwo()
            const scope = createTemporaryObject(sharedTableComponent, root)
            const shared = childrenNamed(scope, "sharedTable")[0]
            const screen = createTemporaryObject(thicknessTableComponent, root)
            compare(shared.dark, false)
            compare(screen.dark, true)
            compare(shared.tokens.card, MosaroColorTokens.resolve(false).card)
            for (const row of childrenNamed(shared, "thicknessRow")) {
                verify(!row.highlighted, row.label)
                verify(!row.hasAction, row.label)
            }
            verify(!childrenNamed(shared, "thicknessResetButton")[0].visible)
            verify(childrenNamed(screen, "thicknessResetButton")[0].visible)
        }

        function test_theSheetSelectsTheCurrentThicknessAndAChoiceIsStored() {
            const sheet = createTemporaryObject(overrideSheetComponent, root)
            settle(sheet)
            const tiles = childrenNamed(sheet, "thicknessOptionTile")
            compare(tiles.map(tile => tile.label), ["1.5 mm", "2.0 mm", "3.0 mm"])
            compare(tiles.map(tile => tile.selected), [false, true, false])
            verify(!ThicknessOverrideSheet.isOverridden(1, 1))
            tapCentre(tiles[1])
            // Stored as an override, whatever the rules would give.
            verify(ThicknessOverrideSheet.isOverridden(1, 1))
            verify(!ThicknessOverrideSheet.isOverridden(1, 0))
            compare(TankConfigController.layerThicknesses[1], 2.0)
        }

        function test_aManagerTapOpensTheSheetForThatRow() {
            ConfiguratorControlsTestDriver.setManager(true)
            const card = createTemporaryObject(componentsCardComponent, root)
            settle(card)
            const roof = childrenNamed(card, "componentRow")[0]
            tapCentre(roof)
            tryVerify(() => openSheets().length === 1)
            const content = openSheets()[0]
            compare(content.componentLabel, "Roof Panels")
            compare(content.targetKind, 0)
            compare(content.currentMm, TankConfigController.roofThickness)
            // One tile per stock thickness of the material; none without priced thicknesses.
            const stock = ThicknessOverrideSheet.stockThicknesses()
            compare(childrenNamed(content, "thicknessOptionTile").length, stock.length)
            AppPopupRoute.pop(content)
            tryVerify(() => openSheets().length === 0)
            verify(!TankConfigController.hasThicknessOverrides)
        }

        function test_materialAndStatusChoicesWriteTheState() {
            const card = createTemporaryObject(materialComponent, root)
            settle(card)
            const material = childrenNamed(card, "materialChoice")[0]
            const status = childrenNamed(card, "statusChoice")[0]
            compare(material.selectedIndex, 0)
            compare(status.selectedIndex, 0)
            tapCentre(childrenNamed(material, "segment")[1])
            compare(TankConfigController.isStainless, false)
            tapCentre(childrenNamed(status, "segment")[1])
            compare(TankConfigController.isOfficial, true)
            compare(status.selectedIndex, 1)
        }

        function test_installationFiguresFollowTheTank() {
            const cards = createTemporaryObject(installationComponent, root)
            const space = childrenNamed(cards, "spaceCard")[0]
            const adaptive = childrenNamed(cards, "adaptiveCard")[0]
            const texts = () => childrenNamed(space, "installationFigure").map(text => text.text)
            compare(texts(), ["3.20 m", "3.20 m", "2.70 m"])
            compare(childrenNamed(adaptive, "installationFieldValue").map(text => text.text), ["3.20 m", "3.20 m", "2.70 m"])
            TankConfigController.hHalf = true
            compare(texts(), ["3.80 m", "3.80 m", "3.20 m"])
            compare(childrenNamed(adaptive, "installationFieldValue").map(text => text.text), ["3.80 m", "3.80 m", "3.20 m"])
        }

        function test_pickingUsdStoresItAndShowsTheBadge() {
            const selector = createTemporaryObject(currencyComponent, root)
            settle(selector)
            verify(!selector.showsBadge)
            const segments = childrenNamed(selector, "segment")
            tapCentre(segments[1])
            compare(AppSettings.displayCurrency, "USD")
            tryCompare(selector, "selectedCode", "USD")
            compare(ConfiguratorControlsTestDriver.storedString("param_display_currency"), "USD")
            compare(selector.rate, TankConfigController.displayUsdRate)
            verify(selector.showsBadge)
            tapCentre(segments[0])
            tryCompare(selector, "selectedCode", "TL")
            verify(!selector.showsBadge)
        }
    }
}
