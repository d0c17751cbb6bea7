import QtQuick
import QtTest
import Quorvalin

Item {
    id: page
    width: 420
    height: 800

    property int taps: 0

    Component {
        id: rowComponent
        DashboardGroupedListRow {
            required property int index
            required showDivider
            required property bool isFirstRow
            required property bool isLastRow
            objectName: "row" + index
            subtitle: "Row " + index
            title: Component { Text { text: "Title" } }
            leading: Component { Rectangle { width: 24; height: 24 } }
        }
    }

    Component {
        id: blockComponent
        DashboardGroupedListBlock {
            width: 360
            rowBuilder: rowComponent
        }
    }

    Component {
        id: plainRowComponent
        DashboardGroupedListRow {
            width: 360
            subtitle: "Second line"
            title: Component { Text { text: "Title" } }
        }
    }

    Component {
        id: headerComponent
        DashboardSectionHeader { width: 300 }
    }

    Component {
        id: emptyComponent
        DashboardEmptyState { width: 400; height: 400 }
    }

    TestCase {
        name: "DashboardList"
        when: windowShown

        function rowsOf(block) {
            const rows = []
            for (let i = 0; i < block.itemCount; ++i)
                rows.push(findChild(block, "row" + i))
            return rows
        }

        function test_blockRowsKnowTheirPlace_data() {
            return [
                { tag: "one row", count: 1, dividers: [false], first: [true], last: [true] },
                { tag: "three rows", count: 3, dividers: [true, true, false], first: [true, false, false],
                  last: [false, false, true] },
            ]
        }
        function test_blockRowsKnowTheirPlace(data) {
            const block = createTemporaryObject(blockComponent, page, { itemCount: data.count })
            const rows = rowsOf(block)
            for (let i = 0; i < data.count; ++i) {
                verify(rows[i], "row " + i)
                compare(rows[i].showDivider, data.dividers[i], "divider of row " + i)
                compare(findChild(rows[i], "divider").visible, data.dividers[i])
                compare(rows[i].isFirstRow, data.first[i])
                compare(rows[i].isLastRow, data.last[i])
                compare(rows[i].width, block.width)
            }
        }

        function test_blockWithoutRowsTakesNoSpace() {
            const block = createTemporaryObject(blockComponent, page, { itemCount: 0 })
            compare(block.implicitHeight, 0)
            compare(block.implicitWidth, 0)
            block.itemCount = 2
            // The column lays its rows out at the next polish.
            tryVerify(() => block.implicitHeight > 0)
            verify(findChild(block, "row1"))
            block.itemCount = 0
            compare(block.implicitHeight, 0)
        }

        function test_rowWithoutActionShowsNoChevronAndIgnoresPresses() {
            const row = createTemporaryObject(plainRowComponent, page)
            compare(findChild(row, "chevron").visible, false)
            compare(findChild(row, "ink").visible, false)
            mouseClick(row, row.width / 2, row.height / 2)
            compare(page.taps, 0)

            page.taps = 0
            row.tapAction = () => { page.taps += 1 }
            compare(findChild(row, "chevron").visible, true)
            mouseClick(row, row.width / 2, row.height / 2)
            compare(page.taps, 1)
            row.tapAction = null
            mouseClick(row, row.width / 2, row.height / 2)
            compare(page.taps, 1)
        }

        function test_rowIsAtLeastSixtyFourHighAndGrowsOnlyForGivenLines() {
            const row = createTemporaryObject(plainRowComponent, page)
            const subtitle = findChild(row, "subtitle")
            const base = row.implicitHeight
            verify(base >= 64)
            compare(findChild(row, "thirdLine").visible, false)
            compare(findChild(row, "fourthLine").visible, false)

            row.thirdLine = "Third"
            const third = findChild(row, "thirdLine")
            tryVerify(() => third.visible && third.y > subtitle.y)
            compare(third.y, subtitle.y + subtitle.height + 4)
            row.fourthLine = "Fourth"
            const fourth = findChild(row, "fourthLine")
            tryVerify(() => fourth.visible && fourth.y > third.y)
            compare(fourth.y, third.y + third.height + 4)
            verify(row.implicitHeight > base)
            row.thirdLine = undefined
            row.fourthLine = undefined
            tryCompare(row, "implicitHeight", base)
            row.showDivider = true
            compare(row.implicitHeight, base + 1)
        }

        function test_headerCasing_data() {
            return [
                { tag: "plain", upper: false, title: false, text: "Access denied" },
                { tag: "upper", upper: true, title: false, text: "ACCESS DENIED" },
                { tag: "title", upper: false, title: true, text: "Access Denied" },
                { tag: "title wins", upper: true, title: true, text: "Access Denied" },
            ]
        }
        function test_headerCasing(data) {
            const header = createTemporaryObject(headerComponent, page, { labelKey: "reporting_access_denied",
                                                                           upperCase: data.upper, titleCase: data.title })
            compare(findChild(header, "headerText").text, data.text)
        }

        function test_emptyStateShowsTranslatedTexts() {
            const empty = createTemporaryObject(emptyComponent, page, { icon: AppIcons.info,
                titleKey: "reporting_no_data_title", messageKey: "reporting_no_data_message" })
            compare(findChild(empty, "emptyTitle").text, "No data for this period")
            compare(findChild(empty, "emptyMessage").text, LabelTranslation.translate("reporting_no_data_message"))
        }
    }
}
