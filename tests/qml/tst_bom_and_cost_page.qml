import QtQuick
import QtQuick.Controls
import QtTest
import Quorvalin
import QuorvalinTest

Item {
    id: root
    width: 1280
    height: 800

    Component {
        id: pageComponent
        BomAndCostPage {}
    }

    Component {
        id: underComponent
        Item { objectName: "under" }
    }

    Component {
        id: stackComponent
        StackView {
            width: 1280
            height: 800
        }
    }

    TestCase {
        id: testCase
        name: "BomAndCostPage"
        when: windowShown

        function init() {
            AppSettings.displayCurrency = "TL"
            TankConfigController.aFull = 2
            TankConfigController.bFull = 2
            TankConfigController.hFull = 2
            TankConfigController.aHalf = false
            TankConfigController.bHalf = false
            TankConfigController.hHalf = false
            TankConfigController.isStainless = false
            BomPageTestDriver.signIn({ isManager: true })
        }

        function cleanup() {
            BomPageTestDriver.signOut()
            AppSettings.locale = Qt.locale("en")
        }

        function openPage(width) {
            const page = createTemporaryObject(pageComponent, root, { width: width, height: 800 })
            verify(page !== null)
            return page
        }

        function bodyOf(page) {
            return findChild(page, "bomBody")
        }

        function sectionHeaders(page) {
            // The shown sections' title rows, in the order of the body's columns.
            const found = []
            const body = bodyOf(page)
            for (let c = 0; c < body.columns; ++c) {
                const column = findChild(body, "bomColumn" + c)
                for (let i = 0; i < column.children.length; ++i) {
                    const entry = column.children[i]
                    if (entry.item && entry.item.objectName === "bomSection" && entry.item.shown)
                        found.push(findChild(entry.item, "bomSectionHeader"))
                }
            }
            return found
        }

        function test_refusesWhoMayNotSeeCosts_data() {
            return [
                { tag: "nobody signed in", flags: null, allowed: false },
                { tag: "plain member", flags: { viewAllRecords: true }, allowed: false },
                { tag: "manager", flags: { isManager: true }, allowed: true },
                { tag: "root", flags: { isRoot: true }, allowed: true },
                { tag: "financial records", flags: { viewFinancialRecords: true }, allowed: true },
            ]
        }

        function test_refusesWhoMayNotSeeCosts(data) {
            if (data.flags === null)
                BomPageTestDriver.signOut()
            else
                BomPageTestDriver.signIn(data.flags)
            const page = openPage(1280)
            compare(page.objectName, "bomAndCostPage")
            compare(page.title, "Bill of Materials")
            const denied = findChild(page, "bomAccessDenied")
            compare(denied !== null, !data.allowed)
            compare(bodyOf(page) !== null, data.allowed)
            if (!data.allowed) {
                compare(findChild(denied, "emptyTitle").text, "Cost unavailable")
                compare(findChild(denied, "emptyMessage").text,
                        "Financial record permission is required to view the cost screen.")
                compare(page.model.totalCount, 0)
            }
        }

        function test_columnsFollowTheWidth_data() {
            return [
                { tag: "599", width: 599 + 24, columns: 1 },
                { tag: "600", width: 600 + 24, columns: 2 },
                { tag: "959", width: 959 + 24, columns: 2 },
                { tag: "960", width: 960 + 24, columns: 3 },
            ]
        }

        // The body's width is the page's less 12 on each side.
        function test_columnsFollowTheWidth(data) {
            const page = openPage(data.width)
            const body = bodyOf(page)
            tryCompare(body, "width", data.width - 24)
            compare(body.columns, data.columns)
            verify(findChild(body, "bomColumn" + (data.columns - 1)) !== null)
            verify(findChild(body, "bomColumn" + data.columns) === null)
            const footer = findChild(body, "bomTotalsFooter")
            tryVerify(() => footer.width > 0)
            const lastColumn = findChild(body, "bomColumn" + (data.columns - 1))
            compare(footer.mapToItem(lastColumn, 0, 0).x, 0)
        }

        function test_theSwitchShowsZeroLinesAndTheCountsFollow() {
            const page = openPage(1280)
            const body = bodyOf(page)
            const model = page.model
            tryVerify(() => sectionHeaders(page).length === 4)
            let headers = sectionHeaders(page)
            compare(findChild(headers[0], "sectionTitle").text, "Modules")
            compare(findChild(headers[0], "sectionTrailingText").text, "2 items")
            const zeroSwitch = findChild(body, "bomZeroLinesSwitch")
            compare(zeroSwitch.value, false)

            const tile = findChild(body, "bomLinesInUseTile")
            compare(tile.value, String(model.inUseCount))
            compare(tile.unit, " / 34")
            verify(model.notInUseCount > 0)
            compare(tile.caption, model.notInUseCount + " unused lines")
            compare(findChild(body, "bomSheetWeightTile").caption, model.steelPartCount + " parts")

            zeroSwitch.changeAction(true)
            compare(model.showZeroLines, true)
            compare(zeroSwitch.value, true)
            headers = sectionHeaders(page)
            compare(findChild(headers[0], "sectionTrailingText").text, "8 items")
            // Counts describe the bill, whatever is shown.
            compare(tile.value, String(model.inUseCount))
            zeroSwitch.changeAction(false)
            compare(findChild(sectionHeaders(page)[0], "sectionTrailingText").text, "2 items")
        }

        function test_aSectionWithoutRowsTakesNoSpace() {
            const column = createTemporaryQmlObject(
                "import QtQuick; import Quorvalin; Column { width: 400; "
                + "Rectangle { width: 400; height: 10 } "
                + "BomMosaroSection { objectName: 'empty'; width: 400 } "
                + "Rectangle { objectName: 'after'; width: 400; height: 10 } }", testCase)
            const section = findChild(column, "empty")
            compare(section.visible, false)
            tryCompare(findChild(column, "after"), "y", 10)
        }

        function test_aFirstSectionOfAColumnHasNoSpaceAboveItsTitle() {
            const page = openPage(1280)
            const body = bodyOf(page)
            tryVerify(() => sectionHeaders(page).length === 4)
            const headers = sectionHeaders(page)
            // Modules follow the header block; steel and consumables open their columns.
            compare(headers[0].topPadding, 18)
            compare(headers[1].topPadding, 0)
            compare(headers[2].topPadding, 18)
            compare(headers[3].topPadding, 0)
            compare(findChild(headers[1], "sectionTitle").text, "Sheet, Posts and Bracing")
            compare(findChild(headers[3], "sectionTitle").text, "Consumables and Accessories")
        }

        function test_aUsdDisplayCurrencyChangesNoAmount() {
            const page = openPage(1280)
            const body = bodyOf(page)
            const cost = findChild(body, "bomFooterCost").text
            const costText = page.model.totalCostText
            const firstTotal = findChild(body, "bomLineTotal").text
            AppSettings.displayCurrency = "USD"
            compare(TankConfigController.displayCurrency, "USD")
            compare(page.model.totalCostText, costText)
            compare(findChild(body, "bomFooterCost").text, cost)
            compare(findChild(body, "bomLineTotal").text, firstTotal)
            verify(costText.endsWith(" TL"))
        }

        function test_aSheetRowShowsItsWeightAndAPricePerKilogram() {
            const page = openPage(1280)
            const body = bodyOf(page)
            // The first row is the full modules of layer 1, a sheet line.
            const weight = findChild(body, "bomLineWeight")
            verify(weight.visible)
            verify(weight.label.endsWith(" kg"))
            verify(findChild(body, "bomLineUnitPrice").text.endsWith(" TL/kg"))
        }

        function test_thePageKeepsTheTankItOpenedWith() {
            const page = openPage(1280)
            const volume = page.model.volumeLine
            verify(volume.endsWith(" m³ · 2 × 2 × 2"))
            TankConfigController.aFull = 3
            TankConfigController.isStainless = true
            compare(page.model.volumeLine, volume)
            compare(findChild(bodyOf(page), "bomSummaryMaterial").label, "Galvanized")
        }

        function test_aNewInterfaceLanguageRenamesAndRegroupsTheLines() {
            const page = openPage(1280)
            tryVerify(() => sectionHeaders(page).length === 4)
            const labor = page.model.sectionRows(3)
            compare(labor.count, 5)
            AppSettings.locale = Qt.locale("de")
            compare(labor.count, 5)
            compare(findChild(sectionHeaders(page)[0], "sectionTitle").text, "Module")
            compare(findChild(bodyOf(page), "bomLineName").text, "Vollmodul 1.Lage")
            compare(findChild(bodyOf(page), "bomLineUnitPrice").text.indexOf("Einzelpreis "), 0)
        }

        function test_pushedByItsAddressItClosesWithBack() {
            const stack = createTemporaryObject(stackComponent, root)
            stack.push(underComponent)
            // As the configurator pushes it.
            stack.push("qrc:/qt/qml/Quorvalin/features/calculator/pages/bom_and_cost/BomAndCostPage.qml")
            const page = stack.currentItem
            compare(page.objectName, "bomAndCostPage")
            compare(stack.depth, 2)
            page.goBack()
            compare(stack.depth, 1)
            compare(stack.currentItem.objectName, "under")
        }
    }
}
