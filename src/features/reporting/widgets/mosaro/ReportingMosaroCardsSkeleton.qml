import QtQuick
import Quorvalin

// While a report loads: placeholders shaped like the sections that will appear (commercial,
// production, financial), all shimmering in step under one scope.
SkeletonShimmerScope {
    id: skeleton

    property bool isDark: false
    property bool commercial: false
    property bool production: false
    property bool financial: false

    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    component SectionTitle: Item {
        property bool isDark: false
        implicitHeight: 18 + 13 + 8
        GradientSkeletonBlock {
            objectName: "reportingSkeletonTitle"
            x: 8
            y: 18
            isDark: parent.isDark
            blockWidth: (parent.width - 16) * 0.4
            blockHeight: 13
        }
    }
    component StatCard: Rectangle {
        property bool isDark: false
        property var tokens
        objectName: "reportingSkeletonStatCard"
        height: 72
        radius: 8
        color: tokens.card
        GradientSkeletonBlock {
            x: 8
            y: 8
            isDark: parent.isDark
            blockWidth: (parent.width - 16) * 0.72
            blockHeight: 10
        }
        GradientSkeletonBlock {
            x: 8
            y: parent.height - 8 - 14
            isDark: parent.isDark
            blockWidth: (parent.width - 16) * 0.46
            blockHeight: 14
        }
    }
    component StatsGrid: Column {
        id: grid
        property bool isDark: false
        property var tokens
        property int rows: 3
        property int columns: 3
        spacing: 6
        Repeater {
            model: grid.rows
            delegate: Item {
                width: grid.width
                height: 72
                Repeater {
                    model: grid.columns
                    delegate: StatCard {
                        required property int index
                        readonly property real cellWidth: (grid.width - 6 * (grid.columns - 1)) / grid.columns
                        x: index * (cellWidth + 6)
                        width: cellWidth
                        isDark: grid.isDark
                        tokens: grid.tokens
                    }
                }
            }
        }
    }
    component Card: Rectangle {
        property var tokens
        default property alias content: inner.data
        radius: 18
        color: tokens.card
        implicitHeight: inner.implicitHeight + 32
        Item {
            id: inner
            x: 16
            y: 16
            width: parent.width - 32
            implicitHeight: childrenRect.height
        }
    }

    objectName: "reportingCardsSkeleton"
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: skeleton.width

        // Quotes and orders, conversion, then the trend chart.
        Repeater {
            model: skeleton.commercial ? 2 : 0
            delegate: Column {
                width: column.width
                SectionTitle { width: parent.width; isDark: skeleton.isDark }
                StatsGrid { width: parent.width; isDark: skeleton.isDark; tokens: skeleton.tokens }
            }
        }
        SectionTitle { width: parent.width; visible: skeleton.commercial; isDark: skeleton.isDark }
        Card {
            objectName: "reportingSkeletonConversion"
            width: parent.width
            visible: skeleton.commercial
            tokens: skeleton.tokens
            Item {
                width: parent.width
                height: 128
                GradientSkeletonBlock {
                    isDark: skeleton.isDark
                    blockWidth: 128
                    blockHeight: 128
                    cornerRadius: 64
                }
                Column {
                    x: 138
                    width: parent.width - x
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    GradientSkeletonBlock { isDark: skeleton.isDark; blockWidth: parent.width * 0.55; blockHeight: 18 }
                    GradientSkeletonBlock { isDark: skeleton.isDark; blockWidth: parent.width * 0.82; blockHeight: 10 }
                    GradientSkeletonBlock { isDark: skeleton.isDark; blockWidth: parent.width * 0.64; blockHeight: 10 }
                }
            }
        }
        SectionTitle { width: parent.width; visible: skeleton.commercial; isDark: skeleton.isDark }
        Card {
            objectName: "reportingSkeletonChart"
            width: parent.width
            visible: skeleton.commercial
            tokens: skeleton.tokens
            GradientSkeletonBlock { isDark: skeleton.isDark; blockWidth: parent.width; blockHeight: 220 }
        }

        // Production and delivery.
        SectionTitle { width: parent.width; visible: skeleton.production; isDark: skeleton.isDark }
        StatsGrid {
            objectName: "reportingSkeletonProduction"
            width: parent.width
            visible: skeleton.production
            isDark: skeleton.isDark
            tokens: skeleton.tokens
            rows: 2
            columns: 2
        }

        // Money.
        SectionTitle { width: parent.width; visible: skeleton.financial; isDark: skeleton.isDark }
        Card {
            objectName: "reportingSkeletonFinancial"
            width: parent.width
            visible: skeleton.financial
            tokens: skeleton.tokens
            Column {
                width: parent.width
                GradientSkeletonBlock { isDark: skeleton.isDark; blockWidth: parent.width; blockHeight: 121 }
                Item { width: 1; height: 16 }
                Column {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: 3
                        delegate: Item {
                            width: parent.width
                            height: 16
                            readonly property real barsWidth: width - 10 - 88
                            GradientSkeletonBlock {
                                y: 2
                                isDark: skeleton.isDark
                                blockWidth: parent.barsWidth * 0.72
                                blockHeight: 12
                            }
                            GradientSkeletonBlock {
                                x: parent.width - 88
                                y: 2
                                isDark: skeleton.isDark
                                blockWidth: 88
                                blockHeight: 12
                            }
                        }
                    }
                }
            }
        }
    }
}
