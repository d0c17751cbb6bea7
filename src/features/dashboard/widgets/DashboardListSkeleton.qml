import QtQuick
import Quorvalin

// The placeholder of a grouped list while its records load: four skeleton rows in a list card,
// all shimmering in step.
SkeletonShimmerScope {
    id: root

    property bool isDark: false

    implicitWidth: 320
    implicitHeight: card.implicitHeight

    DashboardListCard {
        id: card
        objectName: "skeletonCard"
        width: root.width
        isDark: root.isDark
        withBorder: true

        Column {
            Repeater {
                model: DashboardListLayout.skeletonRowCount

                Column {
                    id: rowWithDivider
                    required property int index
                    width: parent ? parent.width : 0

                    Rectangle {
                        objectName: "skeletonDivider"
                        visible: rowWithDivider.index > 0
                        width: parent.width
                        height: DashboardListLayout.dividerThickness
                        color: AppUiColorConstants.groupedListDivider(root.isDark)
                    }
                    Item {
                        objectName: "skeletonRow"
                        width: parent.width
                        height: Math.max(DashboardListLayout.skeletonLeadingHeight, lines.height) + 2 * DashboardListLayout.rowVerticalPadding

                        GradientSkeletonBlock {
                            x: DashboardListLayout.rowLeftPadding
                            y: DashboardListLayout.rowVerticalPadding
                            isDark: root.isDark
                            blockWidth: DashboardListLayout.skeletonLeadingWidth
                            blockHeight: DashboardListLayout.skeletonLeadingHeight
                            cornerRadius: DashboardListLayout.skeletonLeadingRadius
                        }
                        Column {
                            id: lines
                            x: DashboardListLayout.rowLeftPadding + DashboardListLayout.skeletonLeadingWidth
                               + DashboardListLayout.skeletonLeadingGap
                            y: DashboardListLayout.rowVerticalPadding
                            width: Math.max(0, parent.width - x - DashboardListLayout.rowLeftPadding)
                            spacing: DashboardListLayout.skeletonLineGap

                            Repeater {
                                model: DashboardListLayout.skeletonLineFractions

                                GradientSkeletonBlock {
                                    required property real modelData
                                    isDark: root.isDark
                                    blockWidth: lines.width * modelData
                                    blockHeight: DashboardListLayout.skeletonLineHeight
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
