import QtQuick
import Quorvalin

// Quotes or orders of the period: the section label over three rows of three stat cards (all,
// stainless, galvanized: count, total volume, average volume), 10 px apart.
Column {
    id: section

    property string titleKey
    // Nine {labelKey, value} cards in row order.
    property var cards: []
    property bool isDark: false

    objectName: "reportingVolumeSection_" + titleKey

    MosaroSectionLabel {
        width: parent.width
        isDark: section.isDark
        text: LabelTranslation.translate(section.titleKey)
    }
    Column {
        width: parent.width
        spacing: 10

        Repeater {
            model: 3
            delegate: ReportingStatsRow {
                required property int index
                width: parent.width
                isDark: section.isDark
                cards: section.cards.slice(index * 3, index * 3 + 3)
            }
        }
    }
}
