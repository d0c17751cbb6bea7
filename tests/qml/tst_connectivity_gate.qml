import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

// The gate over a page: the blocking notice appears only with a published failure and the
// splash gone, takes the keys while shown, and the retry with the cloud off lifts it.
Item {
    id: window
    width: 420
    height: 860

    ConnectivityGate {
        id: gate
        anchors.fill: parent

        Rectangle {
            id: page
            objectName: "page"
            anchors.fill: parent
            color: "white"
            focus: true
            property int escapes: 0
            property int backs: 0
            Keys.onEscapePressed: escapes++
            Keys.onBackPressed: backs++
        }
    }

    TestCase {
        name: "ConnectivityGate"
        when: windowShown

        function init() {
            ConnectivityTestDriver.publish("passed")
            NetworkController.splashVisible = false
            page.escapes = 0
            page.backs = 0
            page.forceActiveFocus()
        }

        function overlay() { return findChild(gate, "connectivityBlockingOverlay") }

        function test_theNoticeFollowsTheFailureAndTheSplash() {
            verify(!overlay().visible)
            NetworkController.splashVisible = true
            ConnectivityTestDriver.publish("noNetwork")
            verify(!overlay().visible, "hidden behind the splash")
            NetworkController.splashVisible = false
            verify(overlay().visible)
            compare(findChild(overlay(), "connectivityTitle").text, LabelTranslation.translate("connectivity_no_network_title"))
            compare(findChild(overlay(), "connectivityMessage").text, LabelTranslation.translate("connectivity_no_network_message"))
            verify(findChild(overlay(), "connectivityTitle").text.length > 0)
            ConnectivityTestDriver.publish("probeFailed")
            compare(findChild(overlay(), "connectivityTitle").text, LabelTranslation.translate("connectivity_database_unreachable_title"))
            ConnectivityTestDriver.publish("passed")
            verify(!overlay().visible)
        }

        function test_backAndEscapeAreRefusedWhileShown() {
            ConnectivityTestDriver.publish("lookupFailed")
            verify(overlay().visible)
            verify(!gate.backNavigationAllowed)
            keyClick(Qt.Key_Escape)
            keyClick(Qt.Key_Back)
            compare(page.escapes, 0)
            compare(page.backs, 0)
            ConnectivityTestDriver.publish("passed")
            verify(gate.backNavigationAllowed)
            page.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            compare(page.escapes, 1)
        }

        function test_tapsDoNotReachThePageUnderneath() {
            var tapped = 0
            var area = Qt.createQmlObject("import QtQuick; MouseArea { anchors.fill: parent }", page)
            area.clicked.connect(function() { tapped++ })
            ConnectivityTestDriver.publish("noNetwork")
            mouseClick(gate, 20, 20)
            compare(tapped, 0)
            ConnectivityTestDriver.publish("passed")
            mouseClick(gate, 20, 20)
            compare(tapped, 1)
            area.destroy()
        }

        function test_retryWithTheCloudOffLiftsTheBlock() {
            ConnectivityTestDriver.publish("noNetwork")
            var button = findChild(overlay(), "connectivityRetryButton")
            verify(button.visible)
            verify(button.enabled)
            compare(button.text, LabelTranslation.translate("connectivity_retry_button"))
            mouseClick(button)
            tryVerify(function() { return !overlay().visible })
            verify(!NetworkController.isBlocked)
        }
    }
}
