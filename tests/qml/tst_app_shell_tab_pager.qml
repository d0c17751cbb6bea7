import QtQuick
import QtTest
import Quorvalin

TestCase {
    id: testCase
    name: "AppShellTabPager"
    when: windowShown
    width: 400
    height: 300

    Component {
        id: pagerComponent
        AppShellTabPager {
            width: 400
            height: 300
            pages: [
                Component { Rectangle { objectName: "page0"; color: "red" } },
                Component { Rectangle { objectName: "page1"; color: "green" } },
                Component { Rectangle { objectName: "page2"; color: "blue" } }
            ]
        }
    }

    function slot(pager, index) {
        return findChild(pager, "appShellTabSlot" + index)
    }

    function test_theSelectedPageShowsAndANewSelectionSlidesIn() {
        const pager = createTemporaryObject(pagerComponent, testCase, { selectedIndex: 1 })
        verify(pager)
        compare(pager.tabState.currentIndex, 1)
        verify(pager.tabState.mountedIndices.indexOf(1) >= 0)
        verify(findChild(pager, "page1"))
        compare(slot(pager, 1).shown, true)
        compare(slot(pager, 1).enabled, true)

        pager.selectedIndex = 2
        compare(pager.tabState.currentIndex, 2)
        compare(pager.tabState.previousIndex, 1)
        verify(findChild(pager, "page2"))
        compare(slot(pager, 2).enabled, true)
        compare(slot(pager, 1).enabled, false)
        verify(slot(pager, 2).z > slot(pager, 1).z)
        // A higher page enters from the right.
        compare(pager.tabState.incomingFrom, Qt.point(1, 0))
        // The other pages are built on idle time, and the warm-up ends with the last one.
        tryCompare(pager.tabState.mountedIndices, "length", 3)
    }

    function test_aSelectionOutsideThePagesChangesNothing() {
        const pager = createTemporaryObject(pagerComponent, testCase, { selectedIndex: 0 })
        pager.selectedIndex = 7
        compare(pager.tabState.currentIndex, 0)
        compare(pager.tabState.previousIndex, -1)
        compare(slot(pager, 0).shown, true)
        tryCompare(pager.tabState.mountedIndices, "length", 3)
    }
}
