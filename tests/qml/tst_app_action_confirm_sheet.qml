import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtTest
import Quorvalin
import QuorvalinTest

// The kit confirmation answers true only for its confirm button; the form-sheet frame lays its
// title, content and actions out as the sheet asks.
Item {
    id: page
    width: 800
    height: 600

    property var finished: []

    Component {
        id: plainForm
        AppFormSheetFrame {
            title: "Template name"
            Rectangle {
                objectName: "formBody"
                Layout.fillWidth: true
                implicitHeight: 40
            }
        }
    }
    Component {
        id: formWithActions
        AppFormSheetFrame {
            id: frame
            title: "Template name"
            actions: [
                AppKitButton { objectName: "saveAction"; text: "Save"; pressAction: () => AppPopupRoute.pop(frame, "save") },
                AppKitButton { objectName: "keepAction"; text: "Keep"; pressAction: () => AppPopupRoute.pop(frame, "keep") }
            ]
            extraButton: AppDestructiveSecondaryButton { objectName: "deleteAction"; text: "Delete" }
            Rectangle {
                objectName: "formBody"
                Layout.fillWidth: true
                implicitHeight: 40
            }
        }
    }

    Column {
        id: inPlace
        width: 300
        y: 400

        AppSheetOutlinedTapRow {
            id: tapRow
            width: parent.width
            tapAction: () => test.record("tapped")
            Text { objectName: "rowLabel"; text: "Galvanised steel" }
        }
        AppSheetOutlinedTapRow {
            id: idleRow
            width: parent.width
            Text { text: "No action" }
        }
        AppSheetShrinkWrapScroll {
            id: shrinkWrap
            width: parent.width
            maxHeight: 120
            bottomInset: 28
            Rectangle { implicitHeight: shrinkWrap.tallContent ? 500 : 40 }
            property bool tallContent: false
        }
    }

    TestCase {
        id: test
        name: "AppActionConfirmSheet"
        when: windowShown

        function init() {
            page.finished = []
        }

        function record(result) {
            page.finished = page.finished.concat([result])
        }

        function confirm(options) {
            var presentation = AppPopupRoute.showAppActionConfirmSheet(AppIcons.trash, "delete_user", page, "delete_user",
                                                                       options, result => test.record(result))
            verify(presentation)
            tryCompare(presentation.popup, "opened", true)
            compare(presentation.popup.objectName, "appKitDialog")
            return presentation
        }

        function closed(presentation) {
            var popup = presentation.popup
            tryVerify(() => !popup || !popup.visible)
        }

        function test_onlyTheConfirmButtonAnswersTrue_data() {
            return [
                { tag: "confirm", end: p => mouseClick(findChild(p, "confirmButton")), answer: true },
                { tag: "cancel", end: p => mouseClick(findChild(p, "cancelButton")), answer: false },
                { tag: "barrier tap", end: p => mouseClick(page, 10, 10), answer: false },
                { tag: "Escape", end: p => keyClick(Qt.Key_Escape), answer: false },
            ]
        }
        function test_onlyTheConfirmButtonAnswersTrue(data) {
            var presentation = confirm({ confirmText: "Delete this template?" })
            data.end(presentation)
            closed(presentation)
            compare(page.finished, [data.answer])
        }

        function test_confirmTextWinsOverConfirmKey() {
            var presentation = confirm({ confirmKey: "cancel", confirmText: "The template goes for good." })
            compare(findChild(presentation, "confirmMessage").text, "The template goes for good.")
            mouseClick(findChild(presentation, "cancelButton"))
            closed(presentation)

            presentation = confirm({ confirmKey: "cancel" })
            compare(findChild(presentation, "confirmMessage").text, "Cancel")
            mouseClick(findChild(presentation, "cancelButton"))
            closed(presentation)
        }

        function test_theConfirmButtonIsDestructiveUnlessToldOtherwise_data() {
            return [
                { tag: "default", options: { confirmText: "?" }, kind: AppButtonStyles.DestructiveOutline },
                { tag: "destructive false", options: { confirmText: "?", destructive: false }, kind: AppButtonStyles.Primary },
            ]
        }
        function test_theConfirmButtonIsDestructiveUnlessToldOtherwise(data) {
            var presentation = confirm(data.options)
            var button = findChild(presentation, "confirmButton")
            compare(button.kind, data.kind)
            compare(button.text, "Delete User")
            var icon = findChild(button, "buttonIcon")
            verify(icon.visible)
            compare(icon.glyph, AppIcons.trash)
            // The icon stands in front of the label.
            verify(icon.mapToItem(null, 0, 0).x < findChild(button, "buttonLabel").mapToItem(null, 0, 0).x)
            verify(button.height >= 44)
            compare(button.leftPadding, 16)
            compare(button.topPadding, 10)
            compare(findChild(presentation, "cancelButton").kind, AppButtonStyles.Outline)
            mouseClick(findChild(presentation, "cancelButton"))
            closed(presentation)
        }

        function test_theOutlinedRowIs44HighAndRunsItsAction() {
            compare(tapRow.height, 44)
            compare(tapRow.width, 300)
            compare(tapRow.leftPadding, 16)
            compare(tapRow.topPadding, 0)
            var label = findChild(tapRow, "rowLabel")
            compare(label.mapToItem(tapRow, 0, 0).x, 16)
            mouseClick(tapRow)
            compare(page.finished, ["tapped"])
            verify(!idleRow.enabled)
        }

        function test_theShrinkWrapScrollIsAsHighAsItsChildUpToTheLimit() {
            shrinkWrap.tallContent = false
            compare(shrinkWrap.height, 40 + 28)
            shrinkWrap.tallContent = true
            compare(shrinkWrap.height, 120)
            compare(shrinkWrap.contentHeight, 500 + 28)
            shrinkWrap.contentY = 200
            compare(shrinkWrap.contentY, 200)
            shrinkWrap.tallContent = false
        }

        function showForm(component) {
            var presentation = AppFormSheet.show(component, page, {}, result => test.record(result))
            tryCompare(presentation.popup, "opened", true)
            compare(presentation.popup.objectName, "appAdaptiveSheet")
            return presentation
        }

        function test_aFormWithoutActionsEndsRightBelowItsContent() {
            var presentation = showForm(plainForm)
            var column = findChild(presentation, "formSheetColumn")
            var title = findChild(presentation, "formSheetTitle")
            var body = findChild(presentation, "formBody")
            compare(title.font.weight, Font.DemiBold)
            compare(title.lineHeight, 1.5)
            compare(column.implicitHeight, title.height + 12 + 40)
            verify(!findChild(presentation, "formSheetActions").visible)
            AppPopupRoute.pop(body)
            closed(presentation)
        }

        function test_actionsStackUnderTheFormWithTheExtraButtonLast() {
            var presentation = showForm(formWithActions)
            var save = findChild(presentation, "saveAction")
            var keep = findChild(presentation, "keepAction")
            var extra = findChild(presentation, "deleteAction")
            var body = findChild(presentation, "formBody")
            var bodyBottom = body.mapToItem(null, 0, body.height).y
            compare(save.mapToItem(null, 0, 0).y, bodyBottom + 12)
            compare(keep.mapToItem(null, 0, 0).y, save.mapToItem(null, 0, save.height).y + 8)
            compare(extra.mapToItem(null, 0, 0).y, keep.mapToItem(null, 0, keep.height).y + 8)
            compare(save.width, body.width)
            compare(extra.width, body.width)
            // In the side sheet the frame is inset 16 on the left.
            compare(body.mapToItem(null, 0, 0).x - findChild(presentation, "sideSheetFrame").x, 16)
            mouseClick(keep)
            closed(presentation)
            compare(page.finished, ["keep"])
        }
    }
}
