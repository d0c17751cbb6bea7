import QtQuick
import QtQuick.Controls
import QtTest
import Quorvalin

// The required-update dialog cannot be closed: no buttons, and neither a tap beside it nor
// Escape ends it.
Item {
    id: page
    width: 800
    height: 600

    Component {
        id: dialogComponent
        AppUpdateRequiredDialog { }
    }

    TestCase {
        name: "AppUpdateRequiredDialog"
        when: windowShown

        function openDialog(dark) {
            var dialog = createTemporaryObject(dialogComponent, page, { isDark: dark })
            dialog.open()
            tryCompare(dialog, "opened", true)
            return dialog
        }

        function test_itRefusesEveryWayOfClosing() {
            var dialog = openDialog(false)
            mouseClick(page, 5, 5)
            keyClick(Qt.Key_Escape)
            keyClick(Qt.Key_Back)
            wait(50)
            verify(dialog.opened)
            verify(dialog.visible)
            compare(dialog.closePolicy, Popup.NoAutoClose)
            dialog.close()
        }

        function test_oneCentredMessageWithoutButtons() {
            var dialog = openDialog(false)
            compare(dialog.footer, null)
            compare(dialog.header, null)
            var message = dialog.contentItem
            compare(message.objectName, "appUpdateRequiredMessage")
            compare(message.text, "Update the app or contact your administrator.")
            compare(message.horizontalAlignment, Text.AlignHCenter)
            compare(message.font.pixelSize, 13)
            compare(message.lineHeight, 1.45)
            compare(message.color, QuorvalinKitTheme.light.colors.foreground)
            compare(dialog.padding, 16)
            dialog.close()
        }

        function test_theWidthStaysBetween280And560() {
            var dialog = openDialog(true)
            compare(dialog.contentItem.color, QuorvalinKitTheme.dark.colors.foreground)
            var window = page.Window.window
            var widths = [[800, 560], [500, 452], [200, 280]]
            for (var i = 0; i < widths.length; ++i) {
                window.width = widths[i][0]
                tryCompare(dialog, "width", widths[i][1])
            }
            window.width = 800
            dialog.close()
        }

        function test_theMessageFollowsTheLanguage() {
            var dialog = openDialog(false)
            AppSettings.locale = Qt.locale("de_DE")
            compare(dialog.contentItem.text, "Aktualisieren Sie die App oder wenden Sie sich an Ihren Administrator.")
            AppSettings.locale = Qt.locale("en_US")
            dialog.close()
        }
    }
}
