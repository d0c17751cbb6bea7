import QtQuick
import QtTest
import Quorvalin

// The siblings sheet: nothing ticked at first, taps toggle, Continue answers the ticked ids in
// list order, Cancel answers nothing.
Item {
    id: page
    width: 1280
    height: 800

    readonly property var sampleRows: [
        { id: "o-1", label: "T-100-1 · 3001 · 12 m³" },
        { id: "o-2", label: "T-100-2 · 3002 · 12 m³" },
        { id: "o-3", label: "T-100-3 · 3003 · 12,5 m³" }
    ]

    TestCase {
        id: test
        name: "OrderRevisionSiblingsSheet"
        when: windowShown

        property var presentation: null
        property var endedWith: "open"

        function init() {
            NavigationService.navigator = page
            AppSettings.locale = Qt.locale("en")
            endedWith = "open"
        }
        function cleanup() {
            if (presentation && presentation.popup && !presentation.finished)
                presentation.dismiss()
            if (presentation) {
                const popup = presentation.popup
                tryVerify(() => !popup || !popup.visible)
            }
            presentation = null
            NavigationService.navigator = null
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
        function open() {
            presentation = OrderRevisionSiblingsSheets.show(page, page.sampleRows)
            presentation.ended.connect(result => test.endedWith = result)
            tryCompare(presentation.popup, "opened", true)
            tryVerify(() => shown(presentation, "orderRevisionSiblingRow").length === 3)
            return shown(presentation, "orderRevisionSiblingRow")
        }

        function test_theTickedOrdersComeBackInListOrder() {
            const rows = open()
            compare(rows.map(row => row.selected), [false, false, false])
            compare(rows[2].label, "T-100-3 · 3003 · 12,5 m³")
            mouseClick(rows[2])
            mouseClick(rows[0])
            mouseClick(rows[1])
            mouseClick(rows[1])
            compare(rows.map(row => row.selected), [true, false, true])
            mouseClick(shown(presentation, "orderRevisionSiblingsContinueButton")[0])
            tryCompare(test, "endedWith", ({ orderIds: ["o-1", "o-3"] }))
        }
        function test_continueWithNothingTickedIsAnEmptySelection() {
            open()
            mouseClick(shown(presentation, "orderRevisionSiblingsContinueButton")[0])
            tryVerify(() => test.endedWith !== "open")
            compare(test.endedWith.orderIds, [])
        }
        function test_cancelAnswersNothing() {
            const rows = open()
            mouseClick(rows[0])
            mouseClick(shown(presentation, "orderRevisionSiblingsCancelButton")[0])
            tryVerify(() => test.endedWith !== "open")
            compare(test.endedWith, undefined)
        }
    }
}
