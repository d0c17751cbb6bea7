import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

Item {
    id: root
    width: 420
    height: 300

    property var events: []
    property string ownerQuery: ""

    ListSearchField {
        id: search
        x: 10
        y: 10
        width: 360
        query: root.ownerQuery
        hintKey: "contact_phone_country_search_hint"
        changeAction: function (text) { root.events.push("change:" + text) }
        clearAction: function () { root.events.push("clear") }
    }

    TestCase {
        name: "ListSearchField"
        when: windowShown

        function init() {
            AppSettings.locale = Qt.locale("en")
            root.ownerQuery = ""
            search.inputItem.text = ""
            root.events = []
            search.inputItem.forceActiveFocus()
        }

        function clearButton() { return findChild(search, "clearButton") }

        function test_everyKeystrokeIsReportedAndEmptyingAlsoClears() {
            keyClick("a")
            keyClick("b")
            keyClick("c")
            compare(root.events, ["change:a", "change:ab", "change:abc"])
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Backspace)
            compare(root.events, ["change:a", "change:ab", "change:abc", "change:ab", "change:a", "change:", "clear"])
        }

        function test_theClearIconShowsOnlyWithTextAndReportsOnce() {
            verify(!clearButton().visible)
            compare(findChild(search, "searchHint").text, "Search country or calling code")
            verify(findChild(search, "searchHint").visible)
            keyClick("d")
            verify(clearButton().visible)
            verify(!findChild(search, "searchHint").visible)
            root.events = []
            mouseClick(clearButton())
            compare(search.inputItem.text, "")
            compare(root.events, ["change:", "clear"])
            verify(!clearButton().visible)
        }

        function test_theOwnersQueryReplacesTheTextWithTheCaretAtTheEnd() {
            keyClick("q")
            search.inputItem.cursorPosition = 0
            root.events = []
            root.ownerQuery = "germany"
            compare(search.inputItem.text, "germany")
            compare(search.inputItem.cursorPosition, 7)
            // Not an edit: nothing is reported.
            compare(root.events, [])
            search.inputItem.cursorPosition = 2
            root.ownerQuery = "germany"
            compare(search.inputItem.cursorPosition, 2)
        }

        function test_theOutlineFollowsFocus() {
            const box = findChild(search, "searchBox")
            verify(Qt.colorEqual(box.border.color, search.kit.colors.primary))
            search.inputItem.focus = false
            verify(Qt.colorEqual(box.border.color, search.kit.colors.border))
        }
    }
}
