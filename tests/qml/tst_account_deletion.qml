import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

// The delete-account tile and its dialogs over a scripted deletion controller: nothing is
// deleted unless every dialog was confirmed, the password goes on as typed, a working tile
// takes no second tap, and the outcomes show as snack bars or the error dialog.
Item {
    id: page
    width: 800
    height: 700

    readonly property var memberRecord: ({ id: "u1", name: "Ayşe", email: "a@x.com", isRoot: false })

    Component {
        id: tileComponent
        SettingsDeleteAccountButton {
            width: 360
            member: page.memberRecord
        }
    }

    TestCase {
        id: test
        name: "AccountDeletion"
        when: windowShown

        property var tile: null

        function initTestCase() {
            NavigationService.navigator = page
            ErrorTestDriver.setSession(true, true, false)
        }

        function init() {
            AccountDeletionTestDriver.reset(true)
            tile = createTemporaryObject(tileComponent, page)
            verify(tile)
        }

        function cleanup() {
            const dialogs = ErrorTestDriver.shownViews("appErrorDialog")
            for (let i = 0; i < dialogs.length; ++i)
                dialogs[i].close()
            tryCompare(AppErrorHandler, "isDialogOpen", false)
            // A closing dialog's barrier takes clicks until its popup is gone.
            tryVerify(() => findChild(page.Window.window.contentItem, "appKitDialog") === null, 3000)
        }

        // A dialog's content by its object name, while its dialog is open.
        function shown(objectName) {
            const content = findChild(page.Window.window.contentItem, objectName)
            return content && content.visible ? content : null
        }
        function waitFor(objectName) {
            tryVerify(() => shown(objectName) !== null, 3000, objectName)
            return shown(objectName)
        }
        function snackShown(text) {
            const views = ErrorTestDriver.shownViews("appSnackBar")
            for (let i = 0; i < views.length; ++i)
                if (views[i].message === text)
                    return true
            return false
        }
        function tapTile() {
            mouseClick(tile)
        }
        function confirmImpact() {
            const body = waitFor("appActionConfirmBody")
            mouseClick(findChild(body, "confirmButton"))
        }
        function enterPassword(text) {
            const sheet = waitFor("accountDeletionConfirmSheet")
            const field = findChild(sheet, "accountDeletionPasswordField")
            field.text = text
            mouseClick(findChild(sheet, "accountDeletionDeleteButton"))
        }

        function test_aMemberSeesTheTileAsADestructiveAction() {
            compare(tile.title, "Permanently Delete Account")
            compare(tile.icon, AppIcons.deleteForever)
            verify(tile.destructive)
            verify(!tile.busy)
        }

        function test_inLocalOnlyModeATapOnlyReportsThatDeletionIsUnavailable() {
            AccountDeletionTestDriver.reset(false)
            tapTile()
            tryVerify(() => snackShown("Account deletion is currently unavailable."))
            verify(!tile.busy)
            wait(300)
            verify(!shown("appActionConfirmBody"))
            compare(AccountDeletionTestDriver.eligibilityCalls(), 0)
            compare(AccountDeletionTestDriver.deletions(), [])
        }

        function test_theImpactDialogShowsTheScope_data() {
            return [
                { tag: "member", tenant: false, others: 0, title: "Delete Your Account",
                  message: "Only your personal account will be permanently deleted. The organization and other users will not be affected. This action cannot be undone." },
                { tag: "root with three others", tenant: true, others: 3, title: "Delete Organization",
                  message: "Your organization and 3 team member accounts will be permanently deleted. All offers, orders, and settings data will also be removed. This action cannot be undone." },
                { tag: "sole owner", tenant: true, others: 0, title: "Delete Organization",
                  message: "Your organization and all data will be permanently deleted. This action cannot be undone." },
            ]
        }
        function test_theImpactDialogShowsTheScope(data) {
            AccountDeletionTestDriver.setEligibility(data.tenant, data.others)
            HapticsTestDriver.startRecording()
            tapTile()
            const body = waitFor("appActionConfirmBody")
            tryVerify(() => HapticsTestDriver.recorded().indexOf("warning") >= 0)
            compare(findChild(body, "confirmTitle").text, data.title)
            compare(findChild(body, "confirmMessage").text, data.message)
            const confirm = findChild(body, "confirmButton")
            compare(confirm.text, "Continue")
            compare(confirm.kind, AppButtonStyles.DestructiveOutline)
            verify(tile.busy)
            mouseClick(findChild(body, "cancelButton"))
            tryVerify(() => !tile.busy)
        }

        function test_aDialogNotConfirmedCallsNothing_data() {
            return [
                { tag: "impact cancelled", atPassword: false, end: body => mouseClick(findChild(body, "cancelButton")) },
                { tag: "impact escaped", atPassword: false, end: body => keyClick(Qt.Key_Escape) },
                { tag: "impact barrier", atPassword: false, end: body => mouseClick(page, 5, 5) },
                { tag: "password cancelled", atPassword: true, end: body => mouseClick(findChild(body, "accountDeletionCancelButton")) },
                { tag: "password escaped", atPassword: true, end: body => keyClick(Qt.Key_Escape) },
                { tag: "password barrier", atPassword: true, end: body => mouseClick(page, 5, 5) },
            ]
        }
        function test_aDialogNotConfirmedCallsNothing(data) {
            tapTile()
            let body = waitFor("appActionConfirmBody")
            if (data.atPassword) {
                mouseClick(findChild(body, "confirmButton"))
                body = waitFor("accountDeletionConfirmSheet")
                findChild(body, "accountDeletionPasswordField").text = "secret 123"
            }
            data.end(body)
            tryVerify(() => !tile.busy)
            tryVerify(() => !shown("appActionConfirmBody") && !shown("accountDeletionConfirmSheet"))
            compare(AccountDeletionTestDriver.deletions(), [])
        }

        function test_anEmptyPasswordKeepsTheDialogAndBlanksArePassedOnAsTyped() {
            tapTile()
            confirmImpact()
            const sheet = waitFor("accountDeletionConfirmSheet")
            compare(findChild(sheet, "accountDeletionConfirmTitle").text, "Delete Account")
            compare(findChild(sheet, "accountDeletionConfirmMessage").text, "Enter your password to confirm permanent deletion.")
            const field = findChild(sheet, "accountDeletionPasswordField")
            verify(field.obscureText)
            compare(field.label, "Password")
            mouseClick(findChild(sheet, "accountDeletionDeleteButton"))
            tryCompare(field, "shownError", "Password is required.")
            wait(300)
            verify(shown("accountDeletionConfirmSheet"))
            compare(AccountDeletionTestDriver.deletions(), [])

            field.text = "  "
            mouseClick(findChild(sheet, "accountDeletionDeleteButton"))
            tryVerify(() => AccountDeletionTestDriver.deletions().length === 1)
            compare(AccountDeletionTestDriver.deletions(), ["a@x.com|  "])
            tryVerify(() => !tile.busy)
        }

        function test_enterSubmitsThePassword() {
            tapTile()
            confirmImpact()
            const sheet = waitFor("accountDeletionConfirmSheet")
            const field = findChild(sheet, "accountDeletionPasswordField")
            tryVerify(() => field.inputItem.activeFocus)
            keyClick(Qt.Key_S)
            keyClick(Qt.Key_Return)
            tryVerify(() => AccountDeletionTestDriver.deletions().length === 1)
            compare(AccountDeletionTestDriver.deletions(), ["a@x.com|s"])
        }

        function test_aSecondTapWhileWorkingIsIgnored() {
            tapTile()
            waitFor("appActionConfirmBody")
            verify(tile.busy)
            // The tile's inner row ignores taps while busy; the action refuses a tap that still comes.
            verify(!findChild(tile, "shortcutTile").hasAction)
            tile.tapAction()
            wait(300)
            compare(AccountDeletionTestDriver.eligibilityCalls(), 1)
            mouseClick(findChild(shown("appActionConfirmBody"), "cancelButton"))
            tryVerify(() => !tile.busy)
        }

        function test_theOutcomeOfAFailedDeletionIsANote_data() {
            return [
                { tag: "wrong password", failure: "wrong-password", note: "Password verification failed." },
                { tag: "function failed", failure: "failed", note: "The account could not be deleted. Please try again." },
            ]
        }
        function test_theOutcomeOfAFailedDeletionIsANote(data) {
            AccountDeletionTestDriver.setDeletionFailure(data.failure)
            tapTile()
            confirmImpact()
            enterPassword("secret 123")
            tryVerify(() => snackShown(data.note))
            tryVerify(() => !tile.busy)
            compare(AccountDeletionTestDriver.deletions(), ["a@x.com|secret 123"])
            compare(ErrorTestDriver.shownViews("appErrorDialog").length, 0)
        }

        function test_anyOtherFailureGoesToTheErrorHandler() {
            AccountDeletionTestDriver.setDeletionFailure("auth")
            tapTile()
            confirmImpact()
            enterPassword("secret 123")
            tryCompare(AppErrorHandler, "isDialogOpen", true)
            tryVerify(() => !tile.busy)
        }

        function test_theFlowForScriptsAnswersThePasswordOrNothing() {
            let answers = []
            AccountDeletionDialogs.showAccountDeletionFlow(page, true, 2, password => answers.push(password))
            compare(findChild(waitFor("appActionConfirmBody"), "confirmMessage").text,
                    "Your organization and 2 team member accounts will be permanently deleted. All offers, orders, and settings data will also be removed. This action cannot be undone.")
            confirmImpact()
            enterPassword(" pw ")
            tryCompare(answers, "length", 1)
            compare(answers[0], " pw ")

            AccountDeletionDialogs.showAccountDeletionFlow(page, false, 0, password => answers.push(password))
            mouseClick(findChild(waitFor("appActionConfirmBody"), "cancelButton"))
            tryCompare(answers, "length", 2)
            compare(answers[1], undefined)
        }

        function test_aTileClosedWhileADialogIsShownCallsNothingAndShowsNoMore() {
            tapTile()
            const body = waitFor("appActionConfirmBody")
            tile.destroy()
            tryVerify(() => test.tile === null || !test.tile)
            mouseClick(findChild(body, "confirmButton"))
            // The dialog outlives its caller and still closes.
            tryVerify(() => !shown("appActionConfirmBody"))
            wait(300)
            verify(!shown("accountDeletionConfirmSheet"))
            compare(AccountDeletionTestDriver.deletions(), [])
        }
    }
}
