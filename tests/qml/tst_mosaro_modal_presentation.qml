import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Quorvalin
import QuorvalinTest

// The Mosaro presentation: a phone sheet on phone-sized windows (bottom, or at the right edge in
// the landscape rail) with the 45 % scrim, a dialog elsewhere or when forced with the 40 % one.
Item {
    id: page
    width: 420
    height: 860

    property var finished: []

    Component {
        id: fieldContent
        TextField {
            objectName: "mosaroField"
            implicitHeight: 160
        }
    }

    TestCase {
        id: test
        name: "MosaroModalPresentation"
        when: windowShown

        function init() {
            page.finished = []
            ErrorTestDriver.useVirtualClock()
            resize(420, 860)
        }

        function cleanup() {
            resize(420, 860)
        }

        function resize(width, height) {
            var window = page.Window.window
            window.width = width
            window.height = height
        }

        function record(result) {
            page.finished = page.finished.concat([result])
        }

        function show(options) {
            var presentation = MosaroModalPresentation.show(fieldContent, page, false, options || {},
                                                            result => test.record(result))
            verify(presentation)
            tryCompare(presentation.popup, "opened", true)
            return presentation
        }

        function closed(presentation) {
            var popup = presentation.popup
            tryVerify(() => !popup || !popup.visible)
        }

        function scrimAlpha(presentation) {
            return findChild(presentation, "mosaroScrim").color.a
        }

        function test_thePhoneDockGetsTheBottomSheetAndForcingGivesTheDialog_data() {
            return [
                { tag: "phone sheet", options: {}, sheet: true, alpha: 0.45 },
                { tag: "forced dialog", options: { forceDialog: true }, sheet: false, alpha: 0.40 },
            ]
        }
        function test_thePhoneDockGetsTheBottomSheetAndForcingGivesTheDialog(data) {
            var presentation = show(data.options)
            compare(findChild(presentation, "mosaroBottomSheet").visible, data.sheet)
            compare(findChild(presentation, "mosaroDialog").visible, !data.sheet)
            fuzzyCompare(scrimAlpha(presentation), data.alpha, 1 / 255)
            if (!data.sheet) {
                // Below 600 the dialog keeps 28 free on each side.
                compare(findChild(presentation, "mosaroDialog").width, 420 - 56)
            }
            mouseClick(page, 10, 10)
            closed(presentation)
            compare(page.finished, [undefined])
        }

        // The page must not show through a panel: only the scrim is translucent.
        function test_theSurfaceOfEveryFormIsOpaque_data() {
            return [
                { tag: "light dialog", dark: false, width: 1280, height: 800, surface: "mosaroDialog" },
                { tag: "dark dialog", dark: true, width: 1280, height: 800, surface: "mosaroDialog" },
                { tag: "light bottom sheet", dark: false, width: 420, height: 860, surface: "mosaroBottomSheet" },
                { tag: "dark bottom sheet", dark: true, width: 420, height: 860, surface: "mosaroBottomSheet" },
                { tag: "light side sheet", dark: false, width: 860, height: 420, surface: "mosaroSideSheet" },
                { tag: "dark side sheet", dark: true, width: 860, height: 420, surface: "mosaroSideSheet" },
            ]
        }
        function test_theSurfaceOfEveryFormIsOpaque(data) {
            resize(data.width, data.height)
            var presentation = MosaroModalPresentation.show(fieldContent, page, data.dark, {}, result => test.record(result))
            tryCompare(presentation.popup, "opened", true)
            var frame = findChild(presentation, data.surface)
            verify(frame.visible)
            // The bottom sheet draws its surface on the sheet inside the sliding item.
            var surface = data.surface === "mosaroBottomSheet" ? findChild(frame, "mosaroBottomSheetSurface") : frame
            compare(surface.color.a, 1)
            var token = MosaroColorTokens.resolve(data.dark)
            var expected = data.surface === "mosaroDialog" ? token.dialogSurface : token.sheetSurface
            fuzzyCompare(surface.color.r, expected.r, 1 / 255)
            fuzzyCompare(surface.color.b, expected.b, 1 / 255)
            verify(scrimAlpha(presentation) < 1)
            AppPopupRoute.pop(findChild(presentation, "mosaroField"))
            closed(presentation)
        }

        function test_aWideWindowGetsTheDialogAtMost420Wide() {
            resize(1280, 800)
            var presentation = show()
            var dialog = findChild(presentation, "mosaroDialog")
            verify(dialog.visible)
            compare(dialog.width, 420)
            AppPopupRoute.pop(findChild(presentation, "mosaroField"), 3)
            closed(presentation)
            compare(page.finished, [3])
        }

        function test_theLandscapeRailGetsTheSideSheetAndTurningKeepsTheText() {
            resize(860, 420)
            var presentation = show()
            var side = findChild(presentation, "mosaroSideSheet")
            verify(side.visible)
            compare(side.width, 860 * 0.46)
            var field = findChild(presentation, "mosaroField")
            field.forceActiveFocus()
            keyClick(Qt.Key_X)
            resize(420, 860)
            tryVerify(() => findChild(presentation, "mosaroBottomSheet").visible)
            compare(findChild(presentation, "mosaroField"), field)
            compare(field.text, "x")
            AppPopupRoute.pop(field, field.text)
            closed(presentation)
            compare(page.finished, ["x"])
        }

        function test_theWholeBottomSheetDragsDown_data() {
            return [
                { tag: "79 px slowly", distance: 79, ms: 400, dismissed: false },
                { tag: "80 px slowly", distance: 80, ms: 400, dismissed: true },
                { tag: "flick", distance: 30, ms: 20, dismissed: true },
            ]
        }
        function test_theWholeBottomSheetDragsDown(data) {
            var presentation = show()
            var handle = findChild(presentation, "mosaroSheetHandle")
            var start = handle.mapToItem(page, handle.width / 2, handle.height / 2)
            mousePress(page, start.x, start.y)
            ErrorTestDriver.advance(data.ms)
            mouseMove(page, start.x, start.y + data.distance, 0, Qt.LeftButton)
            mouseRelease(page, start.x, start.y + data.distance)
            if (data.dismissed) {
                closed(presentation)
                compare(page.finished, [undefined])
            } else {
                verify(presentation.popup.visible)
                compare(page.finished, [])
                AppPopupRoute.pop(findChild(presentation, "mosaroField"))
                closed(presentation)
            }
        }
    }
}
