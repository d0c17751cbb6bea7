import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Quorvalin
import QuorvalinTest

// The adaptive sheet and the kit dialog: their form follows the window, they end once with the
// popped value or undefined, the content survives a turn of the window, and a bottom sheet can
// be dragged away.
Item {
    id: page
    width: 800
    height: 600

    property var finished: []

    Component {
        id: fieldContent
        AppAdaptiveSheetBodyChrome {
            TextField {
                objectName: "sheetField"
                implicitHeight: 120
            }
        }
    }
    Component {
        id: tallContent
        AppAdaptiveSheetBodyChrome {
            Rectangle {
                objectName: "tallBody"
                implicitHeight: 2000
            }
        }
    }
    Component {
        id: dialogBody
        Rectangle {
            objectName: "dialogBody"
            implicitHeight: 80
        }
    }
    Component {
        id: nestedSheetBody
        AppAdaptiveSheetBodyChrome {
            Rectangle {
                objectName: "nestedSheetBody"
                implicitHeight: 80
            }
        }
    }

    TestCase {
        id: test
        name: "AppAdaptiveSheet"
        when: windowShown

        function init() {
            page.finished = []
            ErrorTestDriver.useVirtualClock()
        }

        function cleanup() {
            var window = page.Window.window
            window.width = 800
            window.height = 600
        }

        function record(result) {
            page.finished = page.finished.concat([result])
        }

        function showSheet(component, options) {
            var presentation = AppAdaptiveSheet.show(component, page, options || {}, result => test.record(result))
            verify(presentation)
            tryCompare(presentation.popup, "opened", true)
            return presentation
        }

        function closed(presentation) {
            var popup = presentation.popup
            tryVerify(() => !popup || !popup.visible)
        }

        function test_aLandscapeWindowShowsTheSideSheetAtTheRightEdge() {
            var presentation = showSheet(fieldContent)
            verify(presentation.isSideSheet)
            compare(presentation.maxContentHeight, Infinity)
            var frame = findChild(presentation, "sideSheetFrame")
            verify(frame.visible)
            // 0.46 × 800 within 320..420.
            compare(frame.width, 368)
            compare(frame.height, 600)
            compare(frame.x, 800 - 368)
            verify(!findChild(presentation, "bottomSheetFrame").visible)
            AppPopupRoute.pop(findChild(presentation, "sheetField"), "saved")
            compare(page.finished, ["saved"])
            closed(presentation)
        }

        function test_theSheetEndsOnceAndADismissalGivesUndefined_data() {
            return [
                { tag: "barrier tap", end: p => mouseClick(page, 20, 300) },
                { tag: "Escape", end: p => keyClick(Qt.Key_Escape) },
                { tag: "pop without a value", end: p => AppPopupRoute.pop(findChild(p, "sheetField")) },
            ]
        }
        function test_theSheetEndsOnceAndADismissalGivesUndefined(data) {
            var presentation = showSheet(fieldContent)
            data.end(presentation)
            closed(presentation)
            compare(page.finished.length, 1)
            compare(page.finished[0], undefined)
        }

        function test_turningTheWindowKeepsTheOneContentItemAndItsText() {
            var presentation = showSheet(fieldContent)
            var field = findChild(presentation, "sheetField")
            field.forceActiveFocus()
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            compare(field.text, "ab")
            var chrome = field.parent.parent
            var sideHolder = chrome.parent
            var window = page.Window.window
            window.width = 420
            window.height = 860
            tryCompare(presentation, "isSideSheet", false)
            verify(findChild(presentation, "bottomSheetFrame").visible)
            compare(findChild(presentation, "sheetField"), field)
            compare(field.parent.parent, chrome)
            verify(chrome.parent !== sideHolder)
            compare(field.text, "ab")
            // Portrait: the bottom sheet may take 90 % of the window.
            compare(presentation.maxContentHeight, 860 * 0.9)
            window.width = 800
            window.height = 600
            tryCompare(presentation, "isSideSheet", true)
            compare(findChild(presentation, "sheetField"), field)
            compare(field.text, "ab")
            AppPopupRoute.pop(field, field.text)
            compare(page.finished, ["ab"])
            closed(presentation)
        }

        function test_aBottomSheetStandsAboveTheKeyboardWithAFillerBelow() {
            var window = page.Window.window
            window.width = 420
            window.height = 860
            var presentation = showSheet(fieldContent)
            presentation.keyboardInset = 300
            var frame = findChild(presentation, "bottomSheetFrame")
            var filler = findChild(presentation, "keyboardFiller")
            tryCompare(frame, "y", 860 - frame.height)
            compare(filler.height, 300)
            compare(filler.color, QuorvalinKitTheme.light.colors.background)
            var chrome = findChild(presentation, "sheetField").parent.parent
            // The chrome sits right above the filler.
            compare(chrome.mapToItem(null, 0, chrome.height).y, 860 - 300)
            compare(presentation.maxContentHeight, (860 - 300) * 0.9)
            AppPopupRoute.pop(chrome)
            closed(presentation)
        }

        function test_tallContentIsHeldToTheSheetsLimit() {
            var window = page.Window.window
            window.width = 420
            window.height = 860
            var presentation = showSheet(tallContent, { bottomSheetMainAxisMaxRatio: 0.75 })
            var body = findChild(presentation, "tallBody")
            compare(presentation.maxContentHeight, 860 * 0.75)
            // The chrome keeps 25 for its handle strip.
            compare(body.height, 860 * 0.75 - 25)
            AppPopupRoute.pop(body)
            closed(presentation)
        }

        // The handle strip's centre in page coordinates, where the finger lands.
        function handleOf(presentation) {
            var strip = findChild(presentation, "sheetDragStrip")
            verify(strip.visible)
            return strip.mapToItem(page, strip.width / 2, strip.height / 2)
        }

        function test_draggingTheHandleDismissesFromItsThresholds_data() {
            return [
                { tag: "79 px slowly springs back", distance: 79, ms: 400, dismissed: false },
                { tag: "80 px slowly dismisses", distance: 80, ms: 400, dismissed: true },
                { tag: "a 20 px flick at 1000 px/s dismisses", distance: 20, ms: 20, dismissed: true },
                { tag: "20 px at 500 px/s springs back", distance: 20, ms: 40, dismissed: false },
                { tag: "an upward drag stays in place", distance: -120, ms: 400, dismissed: false },
            ]
        }
        function test_draggingTheHandleDismissesFromItsThresholds(data) {
            var window = page.Window.window
            window.width = 420
            window.height = 860
            var presentation = showSheet(fieldContent)
            var start = handleOf(presentation)
            var chrome = findChild(presentation, "sheetField").parent.parent
            mousePress(page, start.x, start.y)
            ErrorTestDriver.advance(data.ms)
            mouseMove(page, start.x, start.y + data.distance, 0, Qt.LeftButton)
            compare(chrome.dragOffset, Math.max(0, data.distance))
            mouseRelease(page, start.x, start.y + data.distance)
            if (data.dismissed) {
                closed(presentation)
                compare(page.finished, [undefined])
            } else {
                compare(chrome.dragOffset, 0)
                verify(presentation.popup.visible)
                compare(page.finished, [])
                AppPopupRoute.pop(chrome)
                closed(presentation)
            }
        }

        function test_aChoiceFromInsideASheetOpensAsTheKitDialog() {
            var presentation = showSheet(fieldContent)
            var field = findChild(presentation, "sheetField")
            verify(AppPopupRoute.isAppPopupRoute(field))
            verify(!AppPopupRoute.isAppPopupRoute(page))
            var inner = AppPopupRoute.showAppPopupAwareSheet(field, dialogBody, nestedSheetBody, result => test.record(result))
            tryCompare(inner.popup, "opened", true)
            compare(inner.popup.objectName, "appKitDialog")
            var body = findChild(inner, "dialogBody")
            verify(body)
            verify(!findChild(inner, "nestedSheetBody"))
            // The kit dialog frame is 280..560 wide: 800 less 24 on each side.
            compare(findChild(inner, "kitDialogFrame").width, 560)
            AppPopupRoute.pop(body, 7)
            closed(inner)
            compare(page.finished, [7])
            verify(presentation.popup.visible)
            AppPopupRoute.pop(field)
            closed(presentation)

            // From outside any popup the same call opens the sheet.
            var sheet = AppPopupRoute.showAppPopupAwareSheet(page, dialogBody, nestedSheetBody, null)
            tryCompare(sheet.popup, "opened", true)
            compare(sheet.popup.objectName, "appAdaptiveSheet")
            verify(findChild(sheet, "nestedSheetBody"))
            AppPopupRoute.pop(findChild(sheet, "nestedSheetBody"))
            closed(sheet)
        }

        function test_aKitDialogBarrierTapDismisses() {
            var presentation = AppKitDialog.show(dialogBody, page, result => test.record(result))
            tryCompare(presentation.popup, "opened", true)
            mouseClick(page, 10, 10)
            closed(presentation)
            compare(page.finished, [undefined])
        }
    }
}
