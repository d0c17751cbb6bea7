import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

Item {
    id: root
    width: 480
    height: 640

    property var reported: []

    function record(value) { root.reported = root.reported.concat([value]) }

    Component {
        id: segmentedComponent
        MosaroSegmentedRow {
            width: 300
            segments: [{ value: 1, label: "Day" }, { value: 7, label: "Week" }, { value: 30, label: "Month" }]
            selectedValue: 7
            changeAction: root.record
        }
    }
    Component {
        id: choiceComponent
        MosaroChoiceToggle {
            width: 300
            options: [{ value: "galvanized", label: "Galvanized" }, { value: "stainless", label: "Stainless" }]
            selectedValue: "galvanized"
            changeAction: root.record
        }
    }
    Component {
        id: periodToggleComponent
        MosaroPeriodToggle {
            width: 300
            firstLabel: "Week"
            secondLabel: "Month"
            firstSelected: false
            firstAction: () => root.record("first")
            secondAction: () => root.record("second")
        }
    }
    Component {
        id: currencyComponent
        MosaroCurrencySelector {
            width: 300
            numberLanguage: "tr"
            changeAction: root.record
        }
    }
    Component {
        id: checkboxComponent
        MosaroCheckbox { changeAction: root.record }
    }
    Component {
        id: periodNavComponent
        MosaroPeriodNav {
            id: nav
            width: 320
            property int week: 12
            title: "Week " + week
            previousLabel: "Previous week"
            nextLabel: "Next week"
            previousAction: () => { nav.week -= 1; root.record("previous") }
            nextAction: () => { nav.week += 1; root.record("next") }
        }
    }
    Component {
        id: searchComponent
        MosaroListSearchField {
            width: 300
            hintKey: "clear"
            changeAction: text => root.record("change:" + text)
            clearAction: () => root.record("clear")
        }
    }

    TestCase {
        name: "MosaroSelectors"
        when: windowShown

        function segmentsOf(item, name) {
            const found = []
            const walk = parent => {
                for (let i = 0; i < parent.children.length; ++i) {
                    const child = parent.children[i]
                    if (child.objectName === name)
                        found.push(child)
                    walk(child)
                }
            }
            walk(item)
            return found.sort((a, b) => a.x - b.x)
        }

        function init() {
            root.reported = []
            HapticsTestDriver.startRecording()
        }

        function test_theSegmentedRowIgnoresATapOnTheSelectedSegment() {
            const row = createTemporaryObject(segmentedComponent, root)
            const segments = segmentsOf(row, "segment")
            compare(segments.length, 3)
            compare(segments[1].width, 96)
            compare(segments[2].x, 204)
            compare(segments[1].color, MosaroColorTokens.resolve(false).accent)
            mouseClick(segments[1])
            compare(root.reported, [])
            mouseClick(segments[2])
            compare(root.reported, [30])
        }

        function test_anEmptySegmentedRowShowsNothing() {
            const row = createTemporaryObject(segmentedComponent, root, { segments: [] })
            verify(!row.visible)
            compare(row.implicitHeight, 0)
        }

        function test_theChoiceToggleReportsEveryTapAlsoOnTheSelectedSegment() {
            const toggle = createTemporaryObject(choiceComponent, root)
            const segments = segmentsOf(toggle, "choiceSegment")
            compare(segments.length, 2)
            mouseClick(segments[0])
            mouseClick(segments[1])
            compare(root.reported, ["galvanized", "stainless"])
            compare(segments[1].color, MosaroColorTokens.resolve(false).card)
        }

        function test_thePeriodToggleRunsTheActionOfTheChosenSide() {
            const toggle = createTemporaryObject(periodToggleComponent, root)
            const segments = segmentsOf(toggle, "choiceSegment")
            verify(segments[1].selected)
            mouseClick(segments[0])
            mouseClick(segments[1])
            compare(root.reported, ["first", "second"])
        }

        function test_theCurrencyBadgeStandsUnderAForeignCurrencyWithARate_data() {
            return [
                { tag: "TL with a rate", code: "TL", rate: 46.2, shown: false },
                { tag: "USD without rate", code: "USD", rate: undefined, shown: false },
                { tag: "USD with rate", code: "USD", rate: 46.2, shown: true },
                { tag: "EUR with rate", code: "EUR", rate: 50.5, shown: true },
            ]
        }
        function test_theCurrencyBadgeStandsUnderAForeignCurrencyWithARate(data) {
            const selector = createTemporaryObject(currencyComponent, root, { selectedCode: data.code, rate: data.rate })
            const slot = findChild(selector, "currencyBadgeSlot")
            compare(slot.visible, data.shown)
            if (!data.shown)
                return
            const badge = findChild(selector, "currencyRateBadge")
            const label = findChild(badge, "exchangeRateBadgeLabel")
            verify(label.text.indexOf("1 " + data.code + " = ") === 0)
            // Centred under its segment, inside the row.
            const left = badge.mapToItem(selector, 0, 0).x
            verify(left >= 0 && left + badge.width * badge.parent.scale <= selector.width + 0.5)
        }

        function test_aCurrencyChangePlaysTheSelectionHapticAndReportsTheCode() {
            const selector = createTemporaryObject(currencyComponent, root, { selectedCode: "TL" })
            const segments = segmentsOf(selector, "segment")
            mouseClick(segments[2])
            compare(root.reported, ["EUR"])
            compare(HapticsTestDriver.recorded(), ["selection"])
            mouseClick(segments[0])
            compare(root.reported, ["EUR"])
        }

        function test_theCheckboxReportsTheOppositeAndShowsOnlyWhatItsOwnerPasses() {
            const box = createTemporaryObject(checkboxComponent, root)
            mouseClick(box)
            compare(root.reported, [true])
            verify(!box.checked)
            verify(!findChild(box, "checkboxCheck").visible)
            box.checked = true
            verify(findChild(box, "checkboxCheck").visible)
            compare(box.color, MosaroColorTokens.resolve(false).accent)
            mouseClick(box)
            compare(root.reported, [true, false])
            verify(box.checked)
        }

        function test_aForwardStepThatIsNotAllowedOnlyWarns() {
            const nav = createTemporaryObject(periodNavComponent, root, { nextAllowed: false })
            const next = findChild(nav, "periodNavNext")
            compare(findChild(next, "periodNavChevron").color, MosaroColorTokens.resolve(false).textHint)
            mouseClick(next)
            compare(root.reported, [])
            compare(HapticsTestDriver.recorded(), ["warning"])
            compare(nav.title, "Week 12")
            verify(!nav.slideRunning)
            mouseClick(findChild(nav, "periodNavPrevious"))
            compare(root.reported, ["previous"])
            compare(HapticsTestDriver.recorded(), ["warning", "selection"])
            // After a step back the new title comes in from the left.
            compare(nav.currentBlock.title, "Week 11")
            compare(nav.enteringFrom, -findChild(nav, "periodNavBlockArea").width)
        }

        function test_twoQuickSwipesStepTwiceEachTitleComingInFromTheRight() {
            const nav = createTemporaryObject(periodNavComponent, root)
            const area = findChild(nav, "periodNavBlockArea")
            mouseDrag(area, area.width * 0.8, area.height / 2, -area.width * 0.5, 0)
            compare(root.reported, ["next"])
            compare(nav.currentBlock.title, "Week 13")
            compare(nav.enteringFrom, area.width)
            verify(nav.slideRunning)
            mouseDrag(area, area.width * 0.8, area.height / 2, -area.width * 0.5, 0)
            compare(root.reported, ["next", "next"])
            compare(nav.currentBlock.title, "Week 14")
            compare(nav.enteringFrom, area.width)
            compare(HapticsTestDriver.recorded(), ["selection", "selection"])
            tryCompare(nav, "slideRunning", false)
            compare(nav.currentBlock.x, 0)
            compare(nav.currentBlock.opacity, 1)
        }

        function test_theSearchFieldReportsEveryKeystrokeAndTheEmptyTextBeforeClearing() {
            const search = createTemporaryObject(searchComponent, root)
            verify(!findChild(search, "searchClear").visible)
            mouseClick(search.input)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            compare(root.reported, ["change:a", "change:ab"])
            verify(findChild(search, "searchClear").visible)
            mouseClick(findChild(search, "searchClear"))
            compare(root.reported, ["change:a", "change:ab", "change:", "clear"])
            compare(search.text, "")
            verify(!findChild(search, "searchClear").visible)
        }

        function test_aNewQueryFromTheOwnerReplacesTheText() {
            const search = createTemporaryObject(searchComponent, root, { query: "tank" })
            compare(search.text, "tank")
            search.query = "panel"
            compare(search.text, "panel")
            compare(root.reported, [])
        }
    }
}
