import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

// The record access sheet on fake members and records: its rows, the picker, Save pressed twice,
// a failed save, Cancel, and the removal confirmation answered every way.
Item {
    id: page
    width: 1280
    height: 800

    readonly property var members: [
        { id: "u1", name: "Ada Creator", createQuotes: true, createOrders: true },
        { id: "u2", name: "Bo Granted", createQuotes: true },
        { id: "u3", name: "Cy Orders", createOrders: true },
        { id: "u4", name: "Di Both", createQuotes: true, createOrders: true },
        { id: "boss", name: "Manager", isManager: true },
    ]

    TestCase {
        id: test
        name: "RecordAccessSheet"
        when: windowShown

        property var presentation: null
        // What the sheet ended with; "open" while it is shown.
        property var endedWith: "open"

        function init() {
            // As in the application, snack bars go to the root view, which outlives the sheet.
            NavigationService.navigator = page
            AppSettings.locale = Qt.locale("en")
            RecordAccessTestDriver.reset(page.members)
        }
        function cleanup() {
            if (presentation && presentation.popup && !presentation.finished)
                presentation.dismiss()
            if (presentation)
                closed(presentation)
            presentation = null
            confirmGone()
            RecordAccessTestDriver.holdWrites(false)
            RecordAccessTestDriver.holdLoads(false)
            NavigationService.navigator = null
        }

        function windowRoot() {
            let item = page
            while (item.parent)
                item = item.parent
            return item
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
        function closed(p) {
            const popup = p.popup
            tryVerify(() => !popup || !popup.visible)
        }
        function open(config) {
            presentation = RecordAccessTestDriver.show(page, Object.assign({ target: "offer", recordId: "S" }, config))
            verify(presentation)
            endedWith = "open"
            presentation.ended.connect(result => test.endedWith = result)
            tryCompare(presentation.popup, "opened", true)
            return presentation
        }
        function openLoaded(config) {
            open(config)
            tryVerify(() => shown(presentation, "recordAccessLoading").length === 0)
            settled()
            return presentation
        }
        // Layouts place what just became visible at their next polish: a click before it lands
        // where the item will not be.
        function settled() {
            function pending(item) {
                if (isPolishScheduled(item))
                    return true
                for (let i = 0; i < item.children.length; ++i)
                    if (pending(item.children[i]))
                        return true
                return false
            }
            tryVerify(() => !pending(presentation))
        }
        function pick(index) {
            tryVerify(() => shown(presentation, "recordAccessPickerItem").length > index)
            settled()
            mouseClick(shown(presentation, "recordAccessPickerItem")[index])
            tryVerify(() => shown(presentation, "recordAccessManageBody").length === 1)
            settled()
        }
        function rowNames(name) {
            return shown(presentation, name).map(row => row.name)
        }
        // The dialog's barrier takes clicks until its popup has gone.
        function confirmGone() {
            tryVerify(() => !findChild(windowRoot(), "appKitDialog"))
        }
        function confirmBody() {
            let bodies = []
            tryVerify(() => (bodies = shown(windowRoot(), "appActionConfirmBody")).length === 1)
            const dialog = AppPopupRoute.presentationOf(bodies[0])
            tryCompare(dialog.popup, "opened", true)
            return bodies[0]
        }

        function test_theListShowsTheCreatorThenTheGrantedMembersWithoutUnknownIds() {
            openLoaded({ creatorUserId: "u1", visibleToUserIds: ["u2", "gone", "u3"] })
            compare(rowNames("recordAccessCreatorRow"), ["Ada Creator"])
            compare(one("recordAccessCreatorRow").label, "Creator")
            verify(!findChild(one("recordAccessCreatorRow"), "userRowRemoveButton").visible)
            const granted = shown(presentation, "recordAccessGrantedRow")
            compare(granted.map(row => row.name), ["Bo Granted", "Cy Orders"])
            compare(granted.map(row => row.label), ["Access granted", "Access granted"])
            const remove = findChild(granted[0], "userRowRemoveButton")
            verify(remove.visible)
            compare(remove.Accessible.name, "Remove Access")
            compare(shown(presentation, "recordAccessEmptyText").length, 0)
            compare(RecordAccessTestDriver.loads(), 1)
        }

        function test_theEmptyTextOrTheCreatorAlone_data() {
            return [
                { tag: "creator no longer a member", creator: "gone", creatorRows: [], empty: 1 },
                { tag: "no creator", creator: null, creatorRows: [], empty: 1 },
                { tag: "creator only", creator: "u1", creatorRows: ["Ada Creator"], empty: 0 },
            ]
        }
        function test_theEmptyTextOrTheCreatorAlone(data) {
            openLoaded({ creatorUserId: data.creator, visibleToUserIds: ["gone"] })
            compare(rowNames("recordAccessCreatorRow"), data.creatorRows)
            compare(shown(presentation, "recordAccessGrantedRow").length, 0)
            const empty = shown(presentation, "recordAccessEmptyText")
            compare(empty.length, data.empty)
            if (data.empty)
                compare(empty[0].text, "No shared users yet.")
        }

        function test_addUserIsDisabledWhenNobodyIsLeftToAdd_data() {
            return [
                { tag: "u4 left for an offer", granted: ["u2"], enabled: true },
                { tag: "everyone else sees it, created it or is granted", granted: ["u2", "u4"], enabled: false },
            ]
        }
        function test_addUserIsDisabledWhenNobodyIsLeftToAdd(data) {
            openLoaded({ creatorUserId: "u1", visibleToUserIds: data.granted })
            compare(one("recordAccessAddUserButton").enabled, data.enabled)
        }

        function test_thePickerGrantsTheTappedMemberAndCancelGrantsNobody() {
            openLoaded({ target: "order", recordId: "o1", creatorUserId: "u1", visibleToUserIds: [] })
            mouseClick(one("recordAccessAddUserButton"))
            tryVerify(() => shown(presentation, "recordAccessUserPicker").length === 1)
            compare(shown(presentation, "recordAccessManageBody").length, 0)
            let items = shown(presentation, "recordAccessPickerItem")
            compare(items.map(item => item.name), ["Cy Orders", "Di Both"])
            compare(items.map(item => item.email), ["u3@firma.test", "u4@firma.test"])

            settled()
            mouseClick(one("recordAccessPickerCancelButton"))
            tryVerify(() => shown(presentation, "recordAccessManageBody").length === 1)
            compare(shown(presentation, "recordAccessGrantedRow").length, 0)

            settled()
            mouseClick(one("recordAccessAddUserButton"))
            pick(1)
            compare(rowNames("recordAccessGrantedRow"), ["Di Both"])
            compare(RecordAccessTestDriver.writes(), [])
        }

        function test_savePressedTwiceWritesOnceThenClosesWithANote() {
            openLoaded({ target: "order", recordId: "o1", creatorUserId: "u1", visibleToUserIds: ["gone"], linkedOfferId: "A" })
            mouseClick(one("recordAccessAddUserButton"))
            pick(0)

            RecordAccessTestDriver.holdWrites(true)
            const save = one("recordAccessSaveButton")
            mouseClick(save)
            mouseClick(save)
            verify(save.loading)
            verify(!one("recordAccessCancelButton").enabled)
            verify(!one("recordAccessAddUserButton").enabled)
            compare(endedWith, "open")

            RecordAccessTestDriver.holdWrites(false)
            closed(presentation)
            compare(RecordAccessTestDriver.writes(), ["order o1: gone,u3", "offer A: gone,u3"])
            compare(RecordAccessTestDriver.savedLists(), ["gone,u3"])
            compare(endedWith, ["gone", "u3"])
            compare(RecordAccessTestDriver.snackBar().message, "Access settings saved.")
            compare(RecordAccessTestDriver.snackBar().type, AppSnackBarType.Info)
        }

        function test_aFailedSaveKeepsTheSheetAndItsEditsForAnotherTry() {
            openLoaded({ creatorUserId: "u1", visibleToUserIds: ["u2"] })
            mouseClick(findChild(shown(presentation, "recordAccessGrantedRow")[0], "userRowRemoveButton"))
            mouseClick(findChild(confirmBody(), "confirmButton"))
            confirmGone()
            tryVerify(() => shown(presentation, "recordAccessGrantedRow").length === 0)
            settled()

            RecordAccessTestDriver.failWrites(true)
            mouseClick(one("recordAccessSaveButton"))
            tryVerify(() => RecordAccessTestDriver.snackBar().message === "Could not save access settings.")
            compare(RecordAccessTestDriver.snackBar().type, AppSnackBarType.Alert)
            compare(endedWith, "open")
            verify(!one("recordAccessSaveButton").loading)
            compare(shown(presentation, "recordAccessGrantedRow").length, 0)
            compare(RecordAccessTestDriver.savedLists(), [])

            RecordAccessTestDriver.failWrites(false)
            mouseClick(one("recordAccessSaveButton"))
            closed(presentation)
            compare(RecordAccessTestDriver.writes(), ["offer S: "])
            compare(RecordAccessTestDriver.savedLists(), [""])
        }

        function test_cancelDiscardsTheEditsAndAReopeningStartsFromTheStoredGrants() {
            openLoaded({ creatorUserId: "u1", visibleToUserIds: ["u2"] })
            mouseClick(one("recordAccessAddUserButton"))
            pick(0)
            compare(rowNames("recordAccessGrantedRow"), ["Bo Granted", "Di Both"])
            mouseClick(one("recordAccessCancelButton"))
            closed(presentation)
            compare(endedWith, undefined)

            openLoaded({ creatorUserId: "u1", visibleToUserIds: ["u2"] })
            compare(rowNames("recordAccessGrantedRow"), ["Bo Granted"])
            compare(RecordAccessTestDriver.writes(), [])
            compare(RecordAccessTestDriver.savedLists(), [])
            compare(RecordAccessTestDriver.loads(), 2)
        }

        function test_onlyAConfirmedRemovalRemovesTheMember_data() {
            return [
                { tag: "cancel", answer: () => mouseClick(findChild(confirmBody(), "cancelButton")), rows: ["Bo Granted", "Di Both"] },
                { tag: "Escape", answer: () => keyClick(Qt.Key_Escape), rows: ["Bo Granted", "Di Both"] },
                { tag: "confirm", answer: () => mouseClick(findChild(confirmBody(), "confirmButton")), rows: ["Di Both"] },
            ]
        }
        function test_onlyAConfirmedRemovalRemovesTheMember(data) {
            openLoaded({ creatorUserId: "u1", visibleToUserIds: ["u2", "u4"] })
            HapticsTestDriver.startRecording()
            mouseClick(findChild(shown(presentation, "recordAccessGrantedRow")[0], "userRowRemoveButton"))
            const body = confirmBody()
            compare(findChild(body, "confirmTitle").text, "Remove Access")
            compare(findChild(body, "confirmMessage").text, "Remove access for Bo Granted?")
            compare(findChild(body, "confirmButton").text, "Remove Access")
            compare(findChild(body, "confirmButton").kind, AppButtonStyles.DestructiveOutline)
            compare(HapticsTestDriver.recorded(), ["warning"])
            data.answer()
            confirmGone()
            tryVerify(() => rowNames("recordAccessGrantedRow").length === data.rows.length)
            compare(rowNames("recordAccessGrantedRow"), data.rows)
            compare(endedWith, "open")
            compare(RecordAccessTestDriver.writes(), [])
        }

        function test_enterOnTheRemoveButtonAsksToo() {
            openLoaded({ creatorUserId: "u1", visibleToUserIds: ["u2"] })
            const remove = findChild(shown(presentation, "recordAccessGrantedRow")[0], "userRowRemoveButton")
            remove.forceActiveFocus()
            keyClick(Qt.Key_Return)
            const body = confirmBody()
            mouseClick(findChild(body, "cancelButton"))
            confirmGone()
            compare(rowNames("recordAccessGrantedRow"), ["Bo Granted"])
        }

        function test_whileTheMembersLoadTheSpinnerShowsAndSaveDoesNothing() {
            RecordAccessTestDriver.holdLoads(true)
            open({ creatorUserId: "u1", visibleToUserIds: ["u2"] })
            compare(shown(presentation, "recordAccessLoading").length, 1)
            compare(shown(presentation, "recordAccessUserList").length, 0)
            compare(shown(presentation, "recordAccessEmptyText").length, 0)
            verify(!one("recordAccessAddUserButton").enabled)
            // A save that started would be busy at once.
            mouseClick(one("recordAccessSaveButton"))
            verify(!one("recordAccessSaveButton").loading)

            RecordAccessTestDriver.holdLoads(false)
            tryVerify(() => shown(presentation, "recordAccessLoading").length === 0)
            compare(rowNames("recordAccessGrantedRow"), ["Bo Granted"])
            compare(endedWith, "open")
            compare(RecordAccessTestDriver.writes(), [])
        }

        function test_theScriptEntryRefusesABadConfigAndOpensNothing_data() {
            return [
                { tag: "unknown target", config: { target: "invoice", recordId: "S" }, says: "target" },
                { tag: "no record id", config: { target: "offer" }, says: "recordId" },
                { tag: "grants not texts", config: { target: "order", recordId: "o1", visibleToUserIds: [1] }, says: "visibleToUserIds" },
            ]
        }
        function test_theScriptEntryRefusesABadConfigAndOpensNothing(data) {
            let error = ""
            try {
                RecordAccessSheet.show(page, data.config, () => {})
            } catch (e) {
                error = String(e)
            }
            verify(error.indexOf(data.says) >= 0, error)
            compare(shown(windowRoot(), "recordAccessSheet").length, 0)
        }

        function test_aFailedLoadKeepsTheSpinnerAndTheSheetClosesAsUsual() {
            RecordAccessTestDriver.failLoads(true)
            open({ creatorUserId: "u1", visibleToUserIds: ["u2"] })
            tryVerify(() => RecordAccessTestDriver.loadFailures() === 1)
            compare(shown(presentation, "recordAccessLoading").length, 1)
            mouseClick(one("recordAccessSaveButton"))
            verify(!one("recordAccessSaveButton").loading)
            mouseClick(one("recordAccessCancelButton"))
            closed(presentation)
            compare(RecordAccessTestDriver.writes(), [])
        }
    }
}
