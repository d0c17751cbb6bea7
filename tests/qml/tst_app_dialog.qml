import QtQuick
import QtQuick.Controls
import QtTest
import Quorvalin

// The plain dialog: its actions end it with their value, a tap beside it dismisses it.
Item {
    id: page
    width: 800
    height: 600

    Component {
        id: dialogComponent
        AppDialog {
            id: dialog
            title: "kayıt işlemi"
            message: "The template could not be saved."
            actions: [
                Button { objectName: "retry"; text: "Retry"; onClicked: dialog.closeWith("retry") },
                Button { objectName: "close"; text: "Close"; onClicked: dialog.closeWith(false) }
            ]
        }
    }

    SignalSpy { id: finishedSpy; signalName: "finished" }

    TestCase {
        name: "AppDialog"
        when: windowShown

        function openDialog() {
            var dialog = createTemporaryObject(dialogComponent, page)
            finishedSpy.clear()
            finishedSpy.target = dialog
            dialog.open()
            tryCompare(dialog, "opened", true)
            return dialog
        }

        function test_anActionEndsTheDialogWithItsValue() {
            var dialog = openDialog()
            var retry = findChild(dialog.contentItem, "retry")
            var close = findChild(dialog.contentItem, "close")
            verify(retry && close)
            // The last action sits at the end of the row.
            verify(close.mapToItem(null, 0, 0).x > retry.mapToItem(null, 0, 0).x)
            mouseClick(retry)
            tryCompare(finishedSpy, "count", 1)
            compare(finishedSpy.signalArguments[0][0], "retry")
        }

        function test_aTapBesideTheDialogDismissesItWithoutValue() {
            var dialog = openDialog()
            mouseClick(page, 5, 5)
            tryCompare(finishedSpy, "count", 1)
            compare(finishedSpy.signalArguments[0][0], undefined)
        }

        function test_theTitleIsUpperCasedInTheLanguage() {
            var dialog = openDialog()
            AppSettings.locale = Qt.locale("tr_TR")
            verify(findChildText(dialog.contentItem, "KAYIT İŞLEMİ"))
            // A text with Turkish-only letters (ı, İ, ğ) keeps its Turkish letters in any language.
            AppSettings.locale = Qt.locale("en_US")
            verify(findChildText(dialog.contentItem, "KAYIT İŞLEMİ"))
            dialog.close()
        }

        function test_theSurfaceIsOpaqueInBothAppearances_data() {
            return [ { tag: "light", dark: false }, { tag: "dark", dark: true } ]
        }
        function test_theSurfaceIsOpaqueInBothAppearances(data) {
            var dialog = openDialog()
            dialog.isDark = data.dark
            compare(dialog.background.color.a, 1)
            compare(String(dialog.background.color), String(AppSurfaceColors.dialog(data.dark)))
            dialog.close()
            tryCompare(finishedSpy, "count", 1)
        }

        function findChildText(item, text) {
            if (item.text === text)
                return true
            for (var i = 0; i < item.children.length; ++i)
                if (findChildText(item.children[i], text))
                    return true
            return false
        }
    }
}
