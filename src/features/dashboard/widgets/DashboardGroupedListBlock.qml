import QtQuick
import Quorvalin

// A rounded block of rows in a list card (no padding, no border). rowBuilder makes each row; its
// root declares the roles it needs: required property int index, and showDivider, isFirstRow,
// isLastRow. Rows span the block's width. Without rows the block is empty and takes no space.
Item {
    id: root

    property bool isDark: false
    property int itemCount: 0
    property Component rowBuilder

    implicitHeight: itemCount < 1 ? 0 : card.implicitHeight
    visible: itemCount >= 1

    function _fill() {
        rows.clear()
        for (let i = 0; i < itemCount; ++i)
            rows.append({ showDivider: DashboardListLayout.showsDivider(i, itemCount),
                          isFirstRow: DashboardListLayout.isFirstRow(i),
                          isLastRow: DashboardListLayout.isLastRow(i, itemCount) })
    }
    onItemCountChanged: _fill()
    Component.onCompleted: _fill()

    ListModel { id: rows }

    DashboardListCard {
        id: card
        anchors.fill: parent
        isDark: root.isDark
        withBorder: false

        Column {
            id: column

            Repeater {
                id: repeater
                model: root.itemCount < 1 ? null : rows
                delegate: root.rowBuilder
                onItemAdded: (index, item) => { item.width = Qt.binding(() => column.width) }
            }
        }
    }
}
