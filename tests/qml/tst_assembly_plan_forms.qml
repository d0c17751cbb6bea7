import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

// The plan's entry dialogs, the days picker and the reservation form: what they offer, what
// they refuse and what they close with.
Item {
    id: page
    width: 1280
    height: 800

    TestCase {
        id: test
        name: "AssemblyPlanForms"
        when: windowShown

        property var presentation: null
        property var endedWith: "open"

        function init() {
            NavigationService.navigator = page
            AppSettings.locale = Qt.locale("en")
            AssemblyPlanFormsTestDriver.reset()
        }
        function cleanup() {
            AssemblyPlanFormsTestDriver.reset()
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
        function none(name) {
            compare(shown(presentation, name).length, 0, name)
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
            field.inputItem.forceActiveFocus()
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function days(first, count) {
            const keys = []
            for (let day = first; day < first + count; ++day)
                keys.push("2026-03-" + String(day).padStart(2, "0"))
            return keys
        }

        // Order dialog: the actions by their AssemblyPlanAction numbers.
        readonly property int openDetail: 0
        readonly property int pickDate: 1
        readonly property int spreadDays: 2
        readonly property int clearDate: 3
        readonly property int cancelAction: 8

        function test_theOrderDialogIgnoresTapsWhileItSavesAndClosesOnlyOnSuccess() {
            track(AssemblyPlanFormsTestDriver.showOrderDialog(page, ["2026-03-10"]))
            const body = one("assemblyPlanActionsDialogBody")
            mouseClick(one("assemblyPlanAction_" + clearDate))
            tryCompare(AssemblyPlanFormsTestDriver, "saveCalls", 1)
            tryCompare(body.dialogState, "busy", true)
            verify(!body.interactive)
            // Busy: a second save or a cancel is ignored.
            mouseClick(one("assemblyPlanAction_" + clearDate))
            mouseClick(one("assemblyPlanAction_" + cancelAction))
            wait(50)
            compare(AssemblyPlanFormsTestDriver.saveCalls, 1)
            compare(test.endedWith, "open")

            // Refused: open and idle again.
            AssemblyPlanFormsTestDriver.finishSave(false)
            tryCompare(body.dialogState, "busy", false)
            compare(test.endedWith, "open")
            verify(!presentation.finished)

            // A picked date saves, and the dialog closes on success.
            mouseClick(one("assemblyPlanAction_" + pickDate))
            tryCompare(AssemblyPlanFormsTestDriver, "saveCalls", 2)
            tryCompare(body.dialogState, "busy", true)
            AssemblyPlanFormsTestDriver.finishSave(true)
            tryCompare(test, "endedWith", true)
        }

        function test_theOrderDialogOffersWhatTheOrdersDaysAllow_data() {
            return [
                { tag: "no date", keys: [], shownActions: [0, 1, 8], hiddenActions: [2, 3], dateText: "Set Assembly Date" },
                { tag: "one day", keys: ["2026-03-10"], shownActions: [0, 1, 2, 3, 8], hiddenActions: [], dateText: "Change Assembly Date" },
            ]
        }
        function test_theOrderDialogOffersWhatTheOrdersDaysAllow(data) {
            track(AssemblyPlanFormsTestDriver.showOrderDialog(page, data.keys))
            for (const action of data.shownActions)
                one("assemblyPlanAction_" + action)
            for (const action of data.hiddenActions)
                none("assemblyPlanAction_" + action)
            compare(one("assemblyPlanAction_" + pickDate).text, data.dateText)
            mouseClick(one("assemblyPlanAction_" + cancelAction))
            tryVerify(() => test.endedWith === undefined)
        }

        function test_theDaysPickerKeepsTheLastDayAndRefusesAFifteenth_data() {
            return [
                { tag: "one day", keys: ["2026-03-10"], tapped: "2026-03-10", count: 1, other: "2026-03-12", afterOther: 2 },
                { tag: "14 days", keys: days(1, 14), tapped: "2026-03-20", count: 14, other: "2026-03-05", afterOther: 13 },
            ]
        }
        function test_theDaysPickerKeepsTheLastDayAndRefusesAFifteenth(data) {
            track(AssemblyPlanOccupancyPicker.showPicker(page, data.keys, "Select days"))
            const sheet = one("assemblyPlanOccupancyPickerSheet")
            compare(one("assemblyPlanOccupancyMonth").text, "March 2026")
            mouseClick(one("assemblyPlanOccupancyDay_" + data.tapped))
            wait(20)
            compare(sheet.selectedKeys.length, data.count)
            compare(one("assemblyPlanOccupancyCount").text, data.count + " days selected")
            mouseClick(one("assemblyPlanOccupancyDay_" + data.other))
            tryCompare(sheet.selectedKeys, "length", data.afterOther)
            settled(presentation)
            mouseClick(one("assemblyPlanOccupancyConfirm"))
            tryVerify(() => test.endedWith !== "open")
            compare(test.endedWith.length, data.afterOther)
        }

        function test_theDaysPickerWithoutDaysWaitsForOneOnTheCurrentMonth() {
            track(AssemblyPlanOccupancyPicker.showPicker(page, [], "Select days"))
            const sheet = one("assemblyPlanOccupancyPickerSheet")
            verify(!one("assemblyPlanOccupancyConfirm").enabled)
            compare(one("assemblyPlanOccupancyMonth").text, AssemblyKitDatePicker.monthTitle(sheet.todayKey, Qt.locale("en")))
            mouseClick(one("assemblyPlanOccupancyDay_" + sheet.todayKey))
            tryCompare(one("assemblyPlanOccupancyConfirm"), "enabled", true)
            mouseClick(one("assemblyPlanOccupancyConfirm"))
            tryVerify(() => test.endedWith !== "open")
            compare(test.endedWith, [sheet.todayKey])
        }

        function test_creatingStartsOnAnAssignmentWithOnlyCancel() {
            track(AssemblyPlanReservationForm.showForm(page, "2026-03-10", false, AssemblyPlanFormsTestDriver.sampleOrders(2), undefined))
            none("assemblyPlanReservationFormSave")
            one("assemblyPlanReservationFormCancel")
            one("assemblyPlanReservationFormOrders")
            none("assemblyPlanReservationFormPlaceholderFields")
            // A tap on an order gives it the form's days.
            mouseClick(one("assemblyPlanUnscheduledOrder_order-2"))
            tryVerify(() => test.endedWith !== "open")
            compare(test.endedWith.isAssignment, true)
            compare(test.endedWith.selectedOrderId, "order-2")
            compare(test.endedWith.occupiedDateKeys, ["2026-03-10"])
        }

        function test_switchingTypesKeepsTheTextsAndABlankCompanyIsNone() {
            track(AssemblyPlanReservationForm.showForm(page, "2026-03-10", false, [], undefined))
            mouseClick(one("assemblyPlanFormType_1"))
            settled(presentation)
            one("assemblyPlanReservationFormSave")
            one("assemblyPlanReservationFormPlaceholderFields")
            type(one("assemblyPlanReservationFormCompany"), "   ")
            type(one("assemblyPlanReservationFormTankInfo"), "3x2")
            mouseClick(one("assemblyPlanFormType_2"))
            settled(presentation)
            none("assemblyPlanReservationFormPlaceholderFields")
            mouseClick(one("assemblyPlanFormType_1"))
            settled(presentation)
            compare(one("assemblyPlanReservationFormTankInfo").text, "3x2")
            mouseClick(one("assemblyPlanReservationFormSave"))
            tryVerify(() => test.endedWith !== "open")
            compare(test.endedWith.type, "placeholder")
            compare(test.endedWith.tankInfoText, "3x2")
            verify(!("customerName" in test.endedWith))
        }

        function test_aTapBesideTheFieldsEndsTyping() {
            track(AssemblyPlanReservationForm.showForm(page, "2026-03-10", false, [], undefined))
            mouseClick(one("assemblyPlanFormType_1"))
            settled(presentation)
            const company = one("assemblyPlanReservationFormCompany")
            type(company, "Ege")
            const inside = () => {
                let item = company.Window.activeFocusItem
                while (item && item !== company)
                    item = item.parent
                return item === company
            }
            verify(inside())
            // The sheet takes the focus back when a tap lands on none of its controls.
            mouseClick(one("assemblyPlanReservationFormTypeLabel"))
            tryVerify(() => !inside())
            compare(company.text, "Ege")
        }

        function test_editingAPlaceholderShowsItsTextsAndDays() {
            const reservation = AssemblyPlanFormsTestDriver.reservation("placeholder", ["2026-03-10", "2026-03-11", "2026-03-12"], "Ege Su", "Crane")
            track(AssemblyPlanReservationForm.showForm(page, "2026-03-10", false, [], reservation))
            none("assemblyPlanFormType_0")
            one("assemblyPlanFormType_1")
            one("assemblyPlanFormType_2")
            compare(one("assemblyPlanReservationFormCompany").text, "Ege Su")
            compare(one("assemblyPlanReservationFormNote").text, "Crane")
            compare(one("assemblyPlanReservationFormDays").text, "Edit Days")
            compare(one("assemblyPlanReservationFormDayCount").text, "3 days")
        }

        function test_aPresetFillsTheNoteAndTypingMovesTheHighlight() {
            track(AssemblyPlanReservationForm.showForm(page, "2026-03-10", false, [], undefined))
            mouseClick(one("assemblyPlanFormType_2"))
            settled(presentation)
            const weather = one("assemblyPlanDayBlockPreset_assembly_plan_day_block_note_weather")
            verify(!weather.chosen)
            mouseClick(weather)
            const note = one("assemblyPlanDayBlockNote")
            tryCompare(note, "text", "Weather conditions")
            verify(weather.chosen)
            verify(!one("assemblyPlanDayBlockPreset_assembly_plan_day_block_note_holiday").chosen)
            type(note, "s")
            tryCompare(weather, "chosen", false)
            mouseClick(one("assemblyPlanReservationFormSave"))
            tryVerify(() => test.endedWith !== "open")
            compare(test.endedWith.type, "dayBlock")
            compare(test.endedWith.note, "Weather conditionss")
        }

        function test_theLinkSheetShowsTheEmptyTextOrTheOrders() {
            track(AssemblyPlanFormsTestDriver.showLinkSheet(page, 0, false))
            one("assemblyPlanLinkOrderEmpty")
            none("assemblyPlanLinkOrderList")
            mouseClick(one("assemblyPlanLinkOrderCancel"))
            tryVerify(() => test.endedWith === undefined)
            cleanup()
            init()
            track(AssemblyPlanFormsTestDriver.showLinkSheet(page, 3, false))
            none("assemblyPlanLinkOrderEmpty")
            compare(findChild(one("assemblyPlanLinkOrderItem_order-1"), "orderListVolumeBadgeValue").text, "8.0")
            mouseClick(one("assemblyPlanLinkOrderItem_order-1"))
            tryCompare(test, "endedWith", "order-1")
        }
    }
}
