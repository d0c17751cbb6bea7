import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

Item {
    id: root
    width: 420
    height: 600

    AppAnimatedItemList {
        id: list
        anchors.fill: parent
        idOf: (record) => record.key
        rowDelegate: Text {
            property var record
            property int rowIndex
            height: 30
            text: record ? record.title : ""
        }
    }

    function rowsOf(keys) {
        return keys.map((key) => ({ key: key, title: "Row " + key }))
    }

    function shownRows() {
        const rows = []
        for (let i = 0; i < list.contentItem.children.length; ++i) {
            const row = list.contentItem.children[i]
            if (row.record !== undefined)
                rows.push(row)
        }
        return rows
    }

    TestCase {
        name: "AppAnimatedItemList"
        when: windowShown

        function initTestCase() {
            ErrorTestDriver.useVirtualClock()
        }

        // Each case starts from an empty list, so its first records are a first fill.
        function init() {
            list.items = []
            ErrorTestDriver.advance(1000)
            compare(list.count, 0)
        }

        function test_rowsArriveAndSettleFullyOpaque() {
            list.items = root.rowsOf(["a", "b", "c"])
            ErrorTestDriver.advance(0)
            compare(list.count, 1)
            ErrorTestDriver.advance(90)
            compare(list.count, 3)
            // A row added at the top while the others still fade in displaces them: they must
            // still end fully opaque and at their places.
            list.items = root.rowsOf(["n", "a", "b", "c"])
            ErrorTestDriver.advance(0)
            compare(list.count, 4)
            tryVerify(() => root.shownRows().length === 4
                      && root.shownRows().every((row) => row.opacity === 1 && row.slide === 0), 3000)
            const titles = root.shownRows().sort((x, y) => x.y - y.y).map((row) => row.children[0].item.text)
            compare(titles, ["Row n", "Row a", "Row b", "Row c"])
        }

        function test_changedRecordsUpdateTheirRowInPlace() {
            list.items = root.rowsOf(["a", "b"])
            ErrorTestDriver.advance(100)
            const changed = root.rowsOf(["a", "b"])
            changed[1].title = "Renamed"
            list.items = changed
            ErrorTestDriver.advance(0)
            tryVerify(() => root.shownRows().some((row) => row.children[0].item.text === "Renamed"), 3000)
            compare(list.count, 2)
        }
    }
}
