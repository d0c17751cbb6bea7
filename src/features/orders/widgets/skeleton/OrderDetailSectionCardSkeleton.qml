import QtQuick
import Quorvalin

// The placeholder of a titled data section: a title bar over a card of row placeholders.
Column {
    id: root

    property bool isDark: false
    property int rowCount: 3
    property real titleWidthFraction: 0.3

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    OrderDetailSectionTitleSkeleton {
        width: root.width
        isDark: root.isDark
        widthFraction: root.titleWidthFraction
    }
    Rectangle {
        objectName: "skeletonCard"
        width: root.width
        height: rows.implicitHeight + 8
        radius: 18
        color: root.colors.card

        Column {
            id: rows
            y: 4
            width: parent.width

            Repeater {
                model: root.rowCount

                Column {
                    id: rowWithDivider
                    required property int index
                    width: rows.width

                    Rectangle {
                        x: 16
                        width: Math.max(0, rowWithDivider.width - 16)
                        height: rowWithDivider.index > 0 ? 1 : 0
                        visible: rowWithDivider.index > 0
                        color: root.colors.divider
                    }
                    OrderDetailInfoRowSkeleton {
                        objectName: "skeletonRow"
                        width: rowWithDivider.width
                        isDark: root.isDark
                    }
                }
            }
        }
    }
}
