import QtQuick
import QtTest
import Quorvalin

// The Mosaro confirmation answers true only for its action; a tap beside it, a drag away or
// Cancel answer false.
Item {
    id: page
    width: 420
    height: 860

    property var finished: []

    TestCase {
        id: test
        name: "MosaroActionConfirmSheet"
        when: windowShown

        function init() {
            page.finished = []
        }

        function record(result) {
            page.finished = page.finished.concat([result])
        }

        function confirm(options) {
            var presentation = AppPopupRoute.showMosaroActionConfirmSheet("delete_user", "delete_user_confirm", page, false, "delete_user",
                                                                          options || {}, result => test.record(result))
            verify(presentation)
            tryCompare(presentation.popup, "opened", true)
            return presentation
        }

        function closed(presentation) {
            var popup = presentation.popup
            tryVerify(() => !popup || !popup.visible)
        }

        function dragDown(presentation, distance) {
            var handle = findChild(presentation, "mosaroSheetHandle")
            var start = handle.mapToItem(page, handle.width / 2, handle.height / 2)
            mousePress(page, start.x, start.y)
            mouseMove(page, start.x, start.y + distance, 0, Qt.LeftButton)
            mouseRelease(page, start.x, start.y + distance)
        }

        function test_onlyTheActionAnswersTrue_data() {
            return [
                { tag: "action", end: p => mouseClick(findChild(p, "confirmButton")), answer: true },
                { tag: "cancel", end: p => mouseClick(findChild(p, "cancelButton")), answer: false },
                { tag: "barrier tap", end: p => mouseClick(page, 10, 10), answer: false },
                { tag: "dragged away", end: p => test.dragDown(p, 100), answer: false },
            ]
        }
        function test_onlyTheActionAnswersTrue(data) {
            var presentation = confirm()
            data.end(presentation)
            closed(presentation)
            compare(page.finished, [data.answer])
        }

        function test_theSheetShowsTitleMessageAndTheDeleteIcon() {
            var presentation = confirm()
            verify(findChild(presentation, "mosaroBottomSheet").visible)
            var title = findChild(presentation, "confirmTitle")
            compare(title.text, "Delete User")
            compare(title.font.pixelSize, 18)
            compare(findChild(presentation, "confirmMessage").font.pixelSize, 13)
            var action = findChild(presentation, "confirmButton")
            compare(action.icon, AppIcons.trash)
            compare(action.label, "Delete User")
            compare(findChild(presentation, "cancelButton").label, "Cancel")
            mouseClick(findChild(presentation, "cancelButton"))
            closed(presentation)
        }

        function test_forceDialogShowsItAsTheDialog() {
            var presentation = confirm({ forceDialog: true })
            verify(findChild(presentation, "mosaroDialog").visible)
            mouseClick(page, 10, 10)
            closed(presentation)
            compare(page.finished, [false])
        }
    }
}
