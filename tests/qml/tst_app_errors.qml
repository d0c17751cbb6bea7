import QtQuick
import QtQuick.Controls
import QtTest
import Quorvalin
import QuorvalinTest

// The error dialog, the fallback of a failed view and the snack bar, over a root view.
Item {
    id: rootView
    width: 800
    height: 600

    Component {
        id: guardedLoader
        AppGuardedLoader { width: 300; height: 100 }
    }

    TestCase {
        name: "AppErrors"
        when: windowShown

        function initTestCase() {
            NavigationService.navigator = rootView
            ErrorTestDriver.useVirtualClock()
        }

        function init() {
            ErrorTestDriver.setSession(true, true, false)
            ErrorTestDriver.startLogCapture()
        }

        function cleanup() {
            var dialogs = ErrorTestDriver.shownViews("appErrorDialog")
            for (var i = 0; i < dialogs.length; ++i)
                dialogs[i].close()
            tryCompare(AppErrorHandler, "isDialogOpen", false)
            ErrorTestDriver.advance(5000)
            tryVerify(function() { return ErrorTestDriver.shownViews("appSnackBar").length === 0 })
        }

        function openDialogWith(message) {
            tryCompare(AppErrorHandler, "isDialogOpen", true)
            var dialogs = ErrorTestDriver.shownViews("appErrorDialog")
            compare(dialogs.length, 1)
            compare(dialogs[0].message, message)
            return dialogs[0]
        }

        function test_twoErrorsInOneFrameOpenOneDialogAndLogTheSecond() {
            ErrorTestDriver.raise("first failure")
            ErrorTestDriver.raise("second failure")
            openDialogWith("first failure")
            tryVerify(function() { return ErrorTestDriver.loggedLines().indexOf("second failure") >= 0 })
            compare(ErrorTestDriver.shownViews("appErrorDialog").length, 1)
            // Not queued: closing the first shows nothing more.
            ErrorTestDriver.shownViews("appErrorDialog")[0].close()
            tryCompare(AppErrorHandler, "isDialogOpen", false)
            compare(ErrorTestDriver.shownViews("appErrorDialog").length, 0)
        }

        function test_connectivityAndPermissionErrorsAfterSignOutOpenNone() {
            // Cloud on, nobody signed in: right after a sign-out.
            ErrorTestDriver.setSession(true, false, false)
            ErrorTestDriver.raise("connectivity")
            ErrorTestDriver.raise("permission-denied")
            // Presented in order: had either got through, it would hold the dialog.
            ErrorTestDriver.raise("marker")
            openDialogWith("marker")
            compare(ErrorTestDriver.loggedLines(), [])
        }

        function test_copyPutsTheMessageOnTheClipboardAndSaysSo() {
            ErrorTestDriver.raise("copy me")
            var dialog = openDialogWith("copy me")
            tryCompare(dialog, "opened", true)
            var copy = findChild(dialog.contentItem, "appErrorDialogCopy")
            mouseClick(copy)
            var bars = ErrorTestDriver.shownViews("appSnackBar")
            compare(bars.length, 1)
            compare(bars[0].message, "Copied to clipboard")
        }

        function test_permissionErrorWhileSignedInOpensTheDialog() {
            ErrorTestDriver.raise("permission-denied")
            openDialogWith("permission-denied")
        }

        function test_aFailedComponentShowsTheFallbackAndTheError() {
            var guarded = createTemporaryObject(guardedLoader, rootView, { source: Qt.resolvedUrl("NoSuchView.qml") })
            verify(guarded.failed)
            var fallbackText = findChild(guarded, "appErrorFallbackText")
            verify(fallbackText.visible)
            compare(fallbackText.text, "This section could not be loaded.")
            // Follows the language at once.
            AppSettings.locale = Qt.locale("de_DE")
            compare(fallbackText.text, "Dieser Bereich konnte nicht geladen werden.")
            AppSettings.locale = Qt.locale("en_US")
            var dialog = openDialogWith(guarded.failure)
            verify(dialog.message.indexOf("NoSuchView.qml") >= 0)
        }

        function test_aWorkingComponentIsShown() {
            var guarded = createTemporaryObject(guardedLoader, rootView, { sourceComponent: workingView })
            verify(!guarded.failed)
            compare(guarded.item.objectName, "working")
            verify(!findChild(guarded, "appErrorFallbackText").visible)
        }

        Component { id: workingView; Rectangle { objectName: "working"; color: "#EEEEEE" } }

        function test_aSecondSnackBarReplacesTheFirstAtOnceAndStaysFourSeconds() {
            AppSnackBar.show(rootView, "saved", AppSnackBarType.Info)
            var first = ErrorTestDriver.shownViews("appSnackBar")
            compare(first.length, 1)
            compare(first[0].message, "saved")
            ErrorTestDriver.advance(3000)
            AppSnackBar.show(rootView, "failed", AppSnackBarType.Alert)
            var shown = ErrorTestDriver.shownViews("appSnackBar")
            compare(shown.length, 1)
            compare(shown[0].message, "failed")
            var second = shown[0]
            // The first bar's 4 s end here; the second stays.
            ErrorTestDriver.advance(1000)
            verify(!second.dismissing)
            ErrorTestDriver.advance(2999)
            verify(!second.dismissing)
            ErrorTestDriver.advance(1)
            verify(second.dismissing)
            tryVerify(function() { return ErrorTestDriver.shownViews("appSnackBar").length === 0 })
        }

        function test_aTapDismissesTheSnackBar() {
            AppSnackBar.show(rootView, "copied", AppSnackBarType.Warning)
            var bar = ErrorTestDriver.shownViews("appSnackBar")[0]
            tryCompare(bar, "progress", 1)
            var body = findChild(bar.contentItem, "appSnackBarBody")
            mouseClick(body)
            verify(bar.dismissing)
            tryVerify(function() { return ErrorTestDriver.shownViews("appSnackBar").length === 0 })
        }
    }
}
