import QtQuick
import QtTest
import Quorvalin

Item {
    id: page
    width: 400
    height: 600

    property int refreshes: 0
    property var settle: null

    AppRefreshIndicator {
        id: refresher
        anchors.fill: parent
        edgeOffset: 10
        refreshHandler: () => {
            page.refreshes += 1
            return new Promise((resolve) => { page.settle = resolve })
        }

        ListView {
            id: list
            anchors.fill: parent
            model: 30
            delegate: Rectangle { width: list.width; height: 50; color: index % 2 ? "#EEEEEE" : "#DDDDDD" }
        }
    }

    TestCase {
        name: "AppRefreshIndicator"
        when: windowShown

        function indicator() { return findChild(refresher, "refreshIndicator") }

        // Presses, drags down by the given distance in small steps and reports the tracker's
        // largest pull; the caller releases. Past its top the list follows the finger at half
        // its travel beyond the drag threshold: 60 px pull it about 20, 300 px about 140.
        function dragDown(distance) {
            mousePress(list, 200, 100)
            let largest = 0
            for (let moved = 5; moved <= distance; moved += 5) {
                mouseMove(list, 200, 100 + moved)
                largest = Math.max(largest, refresher.tracker.pullDistance)
            }
            return largest
        }

        function init() {
            page.refreshes = 0
            page.settle = null
            list.contentY = list.originY
            tryCompare(refresher.tracker, "indicatorShown", false)
        }

        function test_aShortPullShowsTheIndicatorAndRefreshesNothing() {
            const pulled = dragDown(60)
            verify(pulled >= 12 && pulled < 80, "pulled " + pulled)
            verify(indicator().visible)
            compare(indicator().opacity, refresher.tracker.progress)
            compare(indicator().y, 10 + 40 * refresher.tracker.progress)
            compare(refresher.tracker.thresholdSignalled, false)
            mouseRelease(list, 200, 160)
            compare(refresher.gesture.status, AppPullToRefreshGesture.Canceled)
            tryCompare(indicator(), "visible", false)
            compare(page.refreshes, 0)
        }

        function test_aLongPullArmsRefreshesAndSpinsUntilTheRefreshEnds() {
            const pulled = dragDown(300)
            verify(pulled >= 80, "pulled " + pulled)
            compare(refresher.tracker.thresholdSignalled, true)
            compare(refresher.gesture.status, AppPullToRefreshGesture.Armed)
            mouseRelease(list, 200, 400)
            compare(page.refreshes, 1)
            compare(refresher.tracker.refreshing, true)
            verify(indicator().visible)
            compare(indicator().opacity, 1)
            compare(indicator().scale, 1)
            compare(indicator().y, 10 + 40)
            // The list's rebound changes nothing while the refresh runs.
            tryCompare(list, "contentY", list.originY)
            verify(indicator().visible)

            page.settle()
            tryCompare(refresher.tracker, "refreshing", false)
            compare(indicator().visible, false)
            compare(indicator().spinValue, 0)
            compare(refresher.tracker.status, AppPullToRefreshGesture.Done)
            compare(refresher.tracker.thresholdSignalled, false)
        }

        function test_aRefreshWithoutAFutureEndsAtOnce() {
            refresher.refreshHandler = () => { page.refreshes += 1 }
            dragDown(300)
            mouseRelease(list, 200, 400)
            compare(page.refreshes, 1)
            compare(refresher.tracker.refreshing, false)
            compare(indicator().visible, false)
        }
    }
}
