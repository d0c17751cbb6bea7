import QtQuick
import QtTest
import Quorvalin

// The order workflow's input sheets, the plan's date picker and the assembly date control: what
// each asks for, what it refuses and what it closes with.
Item {
    id: page
    width: 1280
    height: 800

    Component {
        id: dateActionsComponent
        OrderDateFieldActions { width: 600 }
    }

    TestCase {
        id: test
        name: "OrderWorkflowSheets"
        when: windowShown

        property var presentation: null
        property var endedWith: "open"

        function init() {
            NavigationService.navigator = page
            AppSettings.locale = Qt.locale("en")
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
        function one(name) {
            const found = shown(presentation, name)
            compare(found.length, 1, name)
            return found[0]
        }
        function settled(root) {
            function pending(item) {
                if (isPolishScheduled(item))
                    return true
                for (let i = 0; i < item.children.length; ++i)
                    if (pending(item.children[i]))
                        return true
                return false
            }
            tryVerify(() => !pending(root))
        }
        function track(p) {
            presentation = p
            verify(presentation)
            endedWith = "open"
            presentation.ended.connect(result => test.endedWith = result)
            tryCompare(presentation.popup, "opened", true)
            settled(presentation)
        }
        function type(field, text) {
            const area = findChild(field, "kitArea")
            area.forceActiveFocus()
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function areaText(field) {
            return findChild(field, "kitArea").text
        }

        function test_rejectAsksForAReasonUntilOneIsTypedAndAnswersItTrimmed() {
            track(OrderDetailSheets.showRejectSheet(page))
            compare(one("orderRejectTitle").text, "Reject Order")
            mouseClick(one("orderRejectSubmitButton"))
            tryCompare(one("orderRejectValidationMessage"), "text", "A rejection reason is required.")
            compare(test.endedWith, "open")
            // Blanks count as no reason; any edit clears the message first.
            type(one("orderRejectReasonField"), "  ")
            tryVerify(() => shown(presentation, "orderRejectValidationMessage").length === 0)
            mouseClick(one("orderRejectSubmitButton"))
            tryVerify(() => shown(presentation, "orderRejectValidationMessage").length === 1)
            type(one("orderRejectReasonField"), "Late ")
            mouseClick(one("orderRejectSubmitButton"))
            tryCompare(test, "endedWith", "Late")
        }

        function test_aRevisionsRejectionUsesItsOwnTextsAndTheSameRules() {
            track(OrderDetailSheets.showRejectSheet(page, {
                titleKey: "order_revision_reject_title",
                messageKey: "order_revision_reject_confirm",
                reasonLabelKey: "order_revision_reject_reason_label",
                submitKey: "order_revision_reject"
            }))
            compare(one("orderRejectTitle").text, "Reject revision")
            compare(one("orderRejectMessage").text, "Are you sure you want to reject this revision request?")
            compare(one("orderRejectSubmitButton").text, "Reject")
            mouseClick(one("orderRejectSubmitButton"))
            tryCompare(one("orderRejectValidationMessage"), "text", "A rejection reason is required.")
            type(one("orderRejectReasonField"), " Too late ")
            tryVerify(() => shown(presentation, "orderRejectValidationMessage").length === 0)
            mouseClick(one("orderRejectSubmitButton"))
            tryCompare(test, "endedWith", "Too late")
        }

        function test_rejectCancelClosesWithoutAReason() {
            track(OrderDetailSheets.showRejectSheet(page))
            type(one("orderRejectReasonField"), "x")
            mouseClick(one("orderRejectCancelButton"))
            tryVerify(() => test.endedWith === undefined)
        }

        function test_textsStopAtTheLengthLimit() {
            compare(OrderDetailSheets.maxTextLength, 9999)
            track(OrderDetailSheets.showRejectSheet(page))
            const field = one("orderRejectReasonField")
            // Typing stops at the limit (text set by code is not typing: it only fills up to it).
            findChild(field, "kitArea").text = "y".repeat(9997)
            type(field, "abcd")
            tryVerify(() => areaText(field).length === 9999)
            verify(areaText(field).indexOf("ab") >= 0 && areaText(field).indexOf("c") < 0)
            // The grown area pushes the button below the window: submit as its press does.
            one("orderRejectBody").submit()
            tryVerify(() => typeof test.endedWith === "string" && test.endedWith.length === 9999)
        }

        function test_holdStartsOnTheFirstReasonAndOtherNeedsNotes() {
            track(OrderDetailSheets.showHoldSheet(page))
            const rows = ["assemblySiteNotReady", "customerWantsLaterAssembly", "paymentNotMade", "other"]
                .map(reason => one("orderHoldReason_" + reason))
            compare(rows.map(row => row.selected), [true, false, false, false])
            compare(rows.map(row => findChild(row, "orderHoldReasonCheck").visible), [true, false, false, false])
            mouseClick(rows[3])
            tryCompare(rows[3], "selected", true)
            mouseClick(one("orderHoldSubmitButton"))
            tryCompare(one("orderHoldValidationMessage"), "text", "Notes are required when Other is selected.")
            // Another reason leaves the message until the notes change; then no notes are needed.
            mouseClick(rows[2])
            tryCompare(rows[2], "selected", true)
            compare(shown(presentation, "orderHoldValidationMessage").length, 1)
            type(one("orderHoldNotesField"), " ")
            tryVerify(() => shown(presentation, "orderHoldValidationMessage").length === 0)
            mouseClick(one("orderHoldSubmitButton"))
            tryVerify(() => test.endedWith !== "open")
            compare(test.endedWith.reason, "paymentNotMade")
            verify(test.endedWith.notes === undefined)
        }

        function test_holdWithOtherAnswersTheTrimmedNotes() {
            track(OrderDetailSheets.showHoldSheet(page))
            mouseClick(one("orderHoldReason_other"))
            type(one("orderHoldNotesField"), " Crane ")
            mouseClick(one("orderHoldSubmitButton"))
            tryVerify(() => test.endedWith !== "open")
            compare(test.endedWith.reason, "other")
            compare(test.endedWith.notes, "Crane")
        }

        function test_completionNotesAreOptionalAndCancelLeavesTheStageOpen() {
            track(OrderDetailSheets.showCompletionNotesSheet(page, "Assembly"))
            verify(one("orderCompletionNotesPrompt").text.indexOf("Assembly") >= 0)
            mouseClick(one("orderCompletionNotesConfirmButton"))
            tryCompare(test, "endedWith", "")
            cleanup()
            init()
            track(OrderDetailSheets.showCompletionNotesSheet(page, "Assembly"))
            mouseClick(one("orderCompletionNotesCancelButton"))
            tryVerify(() => test.endedWith === undefined)
        }

        function test_thePickerOpensOnTheBusinessDayAndAnswersThePickedDay() {
            // 22:30 UTC is already the next day on the plan's calendar.
            track(AssemblyKitDatePicker.showPicker(page, new Date(Date.UTC(2025, 2, 4, 22, 30)), "Set Assembly Date"))
            const sheet = one("assemblyKitDatePickerSheet")
            compare(sheet.selectedKey, "2025-03-05")
            compare(one("assemblyKitDatePickerMonth").text, "March 2025")
            // Tapping the chosen day keeps it chosen.
            mouseClick(one("assemblyKitDay_2025-03-05"))
            compare(sheet.selectedKey, "2025-03-05")
            mouseClick(one("assemblyKitDay_2025-03-10"))
            tryCompare(sheet, "selectedKey", "2025-03-10")
            mouseClick(one("assemblyKitDatePickerNext"))
            tryCompare(one("assemblyKitDatePickerMonth"), "text", "April 2025")
            settled(presentation)
            mouseClick(one("assemblyKitDatePickerConfirm"))
            tryCompare(test, "endedWith", "2025-03-10")
        }

        function test_thePickerKeepsToItsBounds() {
            track(AssemblyKitDatePicker.showPicker(page, new Date(1990, 0, 15), "Set Assembly Date"))
            const sheet = one("assemblyKitDatePickerSheet")
            compare(sheet.selectedKey, "2000-01-01")
            verify(!one("assemblyKitDatePickerPrevious").enabled)
            mouseClick(one("assemblyKitDatePickerCancel"))
            tryVerify(() => test.endedWith === undefined)
        }

        function test_dateControlShowsOnlyWhatTheUserMayDo_data() {
            return [
                { tag: "nothing allowed", hasDate: true, canSet: false, canClear: false, shown: false, set: 0, change: 0, clear: 0 },
                { tag: "set without a date", hasDate: false, canSet: true, canClear: true, shown: true, set: 1, change: 0, clear: 0 },
                { tag: "clear only without a date", hasDate: false, canSet: false, canClear: true, shown: false, set: 0, change: 0, clear: 0 },
                { tag: "clear only with a date", hasDate: true, canSet: false, canClear: true, shown: true, set: 0, change: 0, clear: 1 },
                { tag: "change and clear", hasDate: true, canSet: true, canClear: true, shown: true, set: 0, change: 1, clear: 1 },
            ]
        }
        function test_dateControlShowsOnlyWhatTheUserMayDo(data) {
            const control = createTemporaryObject(dateActionsComponent, page,
                                                  { hasDate: data.hasDate, canSet: data.canSet, canClear: data.canClear })
            settled(control)
            compare(control.visible, data.shown)
            compare(shown(control, "orderSetAssemblyDateButton").length, data.shown ? data.set : 0)
            compare(shown(control, "orderChangeAssemblyDateButton").length, data.shown ? data.change : 0)
            compare(shown(control, "orderClearAssemblyDateButton").length, data.shown ? data.clear : 0)
        }

        function test_aBusyDateControlSaysPleaseWaitAndTakesNoTaps() {
            const control = createTemporaryObject(dateActionsComponent, page, { hasDate: true, canSet: true, canClear: true })
            control.busy = true
            settled(control)
            const busyLabel = shown(control, "orderClearAssemblyDateBusy")
            compare(busyLabel.length, 1)
            verify(!shown(control, "orderChangeAssemblyDateButton")[0].enabled)
            verify(!shown(control, "orderClearAssemblyDateButton")[0].enabled)
        }
    }
}
