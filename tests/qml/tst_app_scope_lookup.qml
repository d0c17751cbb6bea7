import QtQuick
import QtQuick.Controls
import QtTest
import Quorvalin

Item {
    id: root
    width: 400
    height: 300

    MosaroCompositionPaneScope {
        id: pane
        width: 200
        height: 100
        Item {
            id: inPane
            width: 10
            height: 10
        }
    }
    Item {
        id: outside
        width: 10
        height: 10
    }
    Popup {
        id: popup
        Item {
            id: inPopup
            width: 10
            height: 10
        }
    }
    TextField {
        id: field
        x: 220
        width: 150
        height: 40
        AppUnfocusOnTapOutside.enabled: true
    }
    TextField {
        id: plainField
        x: 220
        y: 60
        width: 150
        height: 40
    }

    TestCase {
        name: "AppScopeLookup"
        when: windowShown

        function test_findsTheNearestScopeByClass() {
            compare(AppScopeLookup.enclosing(inPane, "MosaroCompositionPaneScope"), pane)
            // The scope finds itself: a lookup from the scope item answers with it.
            compare(AppScopeLookup.enclosing(pane, "MosaroCompositionPaneScope"), pane)
            compare(AppScopeLookup.enclosing(outside, "MosaroCompositionPaneScope"), null)
            compare(AppScopeLookup.enclosing(null, "MosaroCompositionPaneScope"), null)
        }

        function test_knowsWhetherAnItemIsShownInAPopup() {
            popup.open()
            tryCompare(popup, "opened", true)
            verify(AppScopeLookup.isInsidePopup(inPopup))
            verify(!AppScopeLookup.isInsidePopup(inPane))
            verify(!AppScopeLookup.isInsidePopup(null))
            popup.close()
            tryCompare(popup, "visible", false)
        }

        function test_aPressOutsideTakesTheFocusAway() {
            field.forceActiveFocus()
            verify(field.activeFocus)
            mouseClick(field, 20, 20)
            verify(field.activeFocus, "a press inside keeps the focus")
            mouseClick(root, 10, 250)
            verify(!field.activeFocus)

            plainField.forceActiveFocus()
            mouseClick(root, 10, 250)
            verify(plainField.activeFocus, "a field without the setting keeps its focus")
        }
    }
}
