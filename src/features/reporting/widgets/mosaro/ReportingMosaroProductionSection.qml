import QtQuick
import Quorvalin

// Produced and delivered tanks of the period: two rows of two stat cards, 10 px apart.
Column {
    id: section

    // Four {labelKey, value} cards: produced count and volume, delivered count and volume.
    property var cards: []
    property bool isDark: false

    objectName: "reportingProductionSection"

    MosaroSectionLabel {
        width: parent.width
        isDark: section.isDark
        text: LabelTranslation.translate("reporting_production_delivery_section")
    }
    Column {
        width: parent.width
        spacing: 10

        Repeater {
            model: 2
            delegate: ReportingStatsRow {
                required property int index
                width: parent.width
                isDark: section.isDark
                cards: section.cards.slice(index * 2, index * 2 + 2)
            }
        }
    }
}
