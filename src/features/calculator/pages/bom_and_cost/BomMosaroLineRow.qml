import QtQuick
import Quorvalin

// One line of the bill: name, thickness chip and quantity at the left; line total and unit
// price at the right. Texts come ready from the page model.
Item {
    id: row

    property bool isDark: false
    property bool showDivider: false
    property string lineName
    // Empty: no chip.
    property string thickness: ""
    property string quantity
    // The weight of a line priced by weight; empty: no chip.
    property string weight: ""
    property string total
    property string unitPrice

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    objectName: "bomLineRow"
    implicitHeight: Math.max(left.implicitHeight, right.implicitHeight) + 2 * 12

    Rectangle {
        visible: row.showDivider
        x: 12
        width: Math.max(0, row.width - 12)
        height: 1
        color: row.colors.divider
    }

    Column {
        id: left
        x: 14
        y: 12
        width: Math.max(0, row.width - 14 - 12 - right.width - 14)
        spacing: 6

        Text {
            objectName: "bomLineName"
            width: parent.width
            text: row.lineName
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: row.colors.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 14
            font.weight: Font.Bold
            font.capitalization: Font.MixedCase
        }
        Flow {
            width: parent.width
            spacing: 6

            MosaroAttributeChip {
                objectName: "bomLineThickness"
                visible: row.thickness.length > 0
                isDark: row.isDark
                variant: MosaroAttributeChipVariant.Neutral
                label: row.thickness
            }
            Text {
                objectName: "bomLineQuantity"
                height: Math.max(implicitHeight, 24)
                verticalAlignment: Text.AlignVCenter
                text: row.quantity
                textFormat: Text.PlainText
                color: row.colors.textSecondary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 13
                font.weight: Font.Medium
                font.capitalization: Font.MixedCase
            }
            MosaroAttributeChip {
                objectName: "bomLineWeight"
                visible: row.weight.length > 0
                isDark: row.isDark
                variant: MosaroAttributeChipVariant.Neutral
                label: row.weight
            }
        }
    }

    Column {
        id: right
        x: row.width - width - 14
        y: 12
        width: Math.min(Math.ceil(Math.max(totalText.implicitWidth, unitPriceText.implicitWidth)), row.width * 0.5)
        spacing: 4

        Text {
            id: totalText
            objectName: "bomLineTotal"
            width: parent.width
            horizontalAlignment: Text.AlignRight
            text: row.total
            textFormat: Text.PlainText
            elide: Text.ElideLeft
            color: row.colors.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 14
            font.weight: Font.Bold
            font.capitalization: Font.MixedCase
        }
        Text {
            id: unitPriceText
            objectName: "bomLineUnitPrice"
            width: parent.width
            horizontalAlignment: Text.AlignRight
            text: row.unitPrice
            textFormat: Text.PlainText
            elide: Text.ElideLeft
            color: row.colors.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 11
            font.capitalization: Font.MixedCase
        }
    }
}
