import QtQuick
import QtTest
import Quorvalin

Item {
    width: 200
    height: 200

    Column {
        id: column
        Rectangle { width: 10; height: 10 }
        GapH { size: 12 }
        Rectangle { id: below; width: 10; height: 10 }
    }
    Row {
        id: row
        Rectangle { width: 10; height: 10 }
        GapW { size: 7 }
        Rectangle { id: right; width: 10; height: 10 }
    }

    TestCase {
        name: "Gap"
        when: windowShown

        function test_gapsSeparateTheirNeighbours() {
            column.forceLayout()
            row.forceLayout()
            compare(below.y, 22)
            compare(right.x, 17)
            compare(column.width, 10)
            compare(row.height, 10)
        }
    }
}
