import QtQuick
import Quorvalin

// A reservation on a day of the plan: its title, the type line of a day block, the day count of
// one that spans several days, its detail lines (the linked order's work order, else its own
// customer, tank and note) and, once delivered, a "Delivered" chip with a success border.
// `entry` is the page state's reservation card data.
MosaroListTile {
    id: card

    property var entry: ({})
    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    readonly property bool delivered: card.entry.delivered === true

    objectName: "assemblyReservationCard_" + (card.entry.id || "")
    borderColor: delivered ? tokens.success : "transparent"
    borderWidth: 2.5

    Column {
        width: parent ? parent.width : 0
        spacing: 4

        Text {
            objectName: "reservationTitle"
            width: parent.width
            text: card.entry.title || ""
            color: card.tokens.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 15
            font.weight: Font.Bold
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Repeater {
            model: card.entry.lines ? card.entry.lines.length : 0
            Text {
                required property int index
                width: parent.width
                text: card.entry.lines[index]
                color: card.tokens.textSecondary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 12
                font.weight: Font.Medium
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        Repeater {
            model: card.entry.detailLines ? card.entry.detailLines.length : 0
            Text {
                required property int index
                width: parent.width
                text: card.entry.detailLines[index]
                color: card.tokens.textSecondary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 13
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
            }
        }
        MosaroAttributeChip {
            objectName: "deliveredChip"
            visible: card.delivered
            isDark: card.isDark
            label: LabelTranslation.translate("assembly_plan_delivered_badge")
            variant: MosaroAttributeChipVariant.Green
        }
    }
}
