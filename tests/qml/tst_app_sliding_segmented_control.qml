import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

Item {
    id: root
    width: 420
    height: 200

    property var asked: []

    AppSlidingSegmentedControl {
        id: control
        width: 304 // 300 inside the 2 px track padding: segments of 100
        value: "a"
        segments: [{ value: "a", label: "Alt" }, { value: "b", label: "Orta" }, { value: "c", label: "Üst" }]
        changeAction: (chosen) => { root.asked.push(chosen); control.value = chosen }
    }

    TestCase {
        name: "AppSlidingSegmentedControl"
        when: windowShown

        function initTestCase() {
            ErrorTestDriver.useVirtualClock()
        }

        function init() {
            root.asked = []
            control.value = "a"
            ErrorTestDriver.advance(2000)
        }

        function test_sizesAndThumb() {
            compare(control.height, 44)
            compare(control.thumbWidth, 100)
            compare(control.thumbOffset, 0)
        }

        function test_aTapChoosesTheSegmentUnderIt() {
            mouseClick(control, 250, 22)
            compare(root.asked, ["c"])
            compare(control.highlightedIndex, 2)
            ErrorTestDriver.advance(2000)
            compare(control.thumbOffset, 200)
        }

        function test_aDragPastTheLastSegmentStopsThere() {
            mouseDrag(control, 40, 22, 400, 0)
            compare(root.asked, ["c"])
            ErrorTestDriver.advance(2000)
            compare(control.thumbOffset, 200)
        }

        function test_aValueOutsideTheSegmentsSitsOnTheFirst() {
            control.value = "b"
            ErrorTestDriver.advance(2000)
            control.value = "nope"
            ErrorTestDriver.advance(2000)
            compare(control.highlightedIndex, 0)
            compare(control.thumbOffset, 0)
            compare(root.asked, [])
        }

        function test_aResizeMovesTheThumbWithTheSelection() {
            control.value = "b"
            ErrorTestDriver.advance(2000)
            control.width = 604
            ErrorTestDriver.advance(0)
            compare(control.thumbOffset, 200)
            control.width = 304
            ErrorTestDriver.advance(0)
            compare(control.thumbOffset, 100)
        }
    }
}
