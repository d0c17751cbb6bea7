import QtQuick
import Quorvalin

// The close of the bill on the accent colour: the total sheet weight and the full cost without
// VAT, shipping and assembly included whatever the configurator leaves out of its price.
Rectangle {
    id: footer

    property bool isDark: false
    // A BomAndCostPageModel.
    property var model: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property color softWhite: Qt.rgba(1, 1, 1, 0.72)
    readonly property string costText: model ? model.totalCostText : ""
    // The amount without its unit: the number is bold, " TL" regular.
    readonly property string costNumber: costText.endsWith(" TL") ? costText.slice(0, -3) : costText

    objectName: "bomTotalsFooter"
    implicitHeight: content.implicitHeight + 2 * 16
    radius: 18
    color: colors.accent

    Column {
        id: content
        x: 18
        y: 16
        width: Math.max(0, footer.width - 2 * 18)
        spacing: 4

        Item {
            width: parent.width
            implicitHeight: Math.max(weightLabel.implicitHeight, costLabel.implicitHeight)
            Text {
                id: weightLabel
                width: Math.min(Math.ceil(implicitWidth), parent.width / 2 - 4)
                text: LabelTranslation.translate("bom_sheet_weight")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: footer.softWhite
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 12
                font.weight: Font.Medium
                font.capitalization: Font.MixedCase
            }
            Text {
                id: costLabel
                anchors.right: parent.right
                width: Math.min(Math.ceil(implicitWidth), parent.width / 2 - 4)
                horizontalAlignment: Text.AlignRight
                text: LabelTranslation.translate("bom_cost_excl_vat")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: footer.softWhite
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 12
                font.weight: Font.Medium
                font.capitalization: Font.MixedCase
            }
        }
        Item {
            width: parent.width
            implicitHeight: Math.max(weightValue.implicitHeight, costValue.implicitHeight)
            Text {
                id: weightValue
                objectName: "bomFooterWeight"
                anchors.baseline: costValue.baseline
                text: (footer.model ? footer.model.sheetWeightText : "") + " kg"
                textFormat: Text.PlainText
                color: "white"
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 20
                font.weight: Font.Bold
                font.capitalization: Font.MixedCase
            }
            Text {
                id: costValue
                objectName: "bomFooterCost"
                readonly property string plain: footer.costText
                anchors.right: parent.right
                width: Math.min(Math.ceil(implicitWidth), Math.max(0, parent.width - weightValue.width - 12))
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                horizontalAlignment: Text.AlignRight
                text: "<b>" + footer.costNumber + "</b> TL"
                textFormat: Text.StyledText
                color: "white"
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 20
                font.capitalization: Font.MixedCase
            }
        }
    }
}
