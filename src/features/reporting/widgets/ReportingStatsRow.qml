import QtQuick
import Quorvalin

// Stat cards in rows: one column for one card, two for two, three for three or more; rows 6 px
// apart, cards of a row sharing its width 6 px apart at the height of the tallest; a shorter
// last group spreads over the whole width. Nothing without a usable width or without cards.
Item {
    id: row

    // [{labelKey, value}]
    property var cards: []
    property bool isDark: false
    property color background: MosaroColorTokens.resolve(isDark).card
    property real textScale: 1

    readonly property int cardCount: cards ? cards.length : 0
    readonly property bool usable: cardCount > 0 && isFinite(width) && width > 0
    readonly property int columns: cardCount >= 3 ? 3 : cardCount
    readonly property var groups: {
        const list = []
        for (let i = 0; i < cardCount; i += columns)
            list.push(cards.slice(i, i + columns))
        return list
    }

    objectName: "reportingStatsRow"
    implicitHeight: usable ? rows.implicitHeight : 0
    visible: usable

    Column {
        id: rows
        width: row.width
        spacing: 6

        Repeater {
            model: row.usable ? row.groups : []

            delegate: Item {
                id: group
                required property var modelData
                required property int index
                readonly property int count: modelData.length
                readonly property real cardWidth: (row.width - 6 * (count - 1)) / count
                readonly property real tallest: {
                    let h = 0
                    for (let i = 0; i < cells.count; ++i) {
                        const cell = cells.itemAt(i)
                        if (cell)
                            h = Math.max(h, cell.implicitHeight)
                    }
                    return h
                }

                objectName: "reportingStatsRowGroup_" + index
                width: row.width
                height: tallest
                implicitHeight: tallest

                Repeater {
                    id: cells
                    model: group.modelData

                    delegate: ReportingStatCard {
                        required property var modelData
                        required property int index
                        x: index * (group.cardWidth + 6)
                        width: group.cardWidth
                        height: group.height
                        labelKey: modelData.labelKey
                        value: modelData.value
                        isDark: row.isDark
                        background: row.background
                        textScale: row.textScale
                    }
                }
            }
        }
    }
}
