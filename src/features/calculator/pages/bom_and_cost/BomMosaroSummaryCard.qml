import QtQuick
import Quorvalin

// The tank of the bill at a glance: an icon beside the volume with the module positions and the
// material chip, and below it the outer dimensions and the project status.
MosaroCard {
    id: card

    // A BomAndCostPageModel.
    property var model: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    objectName: "bomSummaryCard"
    topPadding: 14
    bottomPadding: 14

    Item {
        width: parent.width
        implicitHeight: Math.max(badge.height, lines.implicitHeight)

        Rectangle {
            id: badge
            width: 44
            height: 44
            radius: 12
            anchors.verticalCenter: parent.verticalCenter
            color: card.colors.accentSoft
            AppFontIcon {
                anchors.centerIn: parent
                glyph: AppIcons.billOfMaterials
                size: 22
                color: card.colors.accent
            }
        }

        Column {
            id: lines
            anchors.left: badge.right
            anchors.leftMargin: 12
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            Flow {
                width: parent.width
                spacing: 8

                Text {
                    objectName: "bomSummaryVolume"
                    height: Math.max(implicitHeight, chip.implicitHeight)
                    verticalAlignment: Text.AlignVCenter
                    text: card.model ? card.model.volumeLine : ""
                    textFormat: Text.PlainText
                    color: card.colors.textPrimary
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 16
                    font.weight: Font.Bold
                    font.capitalization: Font.MixedCase
                }
                MosaroAttributeChip {
                    id: chip
                    objectName: "bomSummaryMaterial"
                    isDark: card.isDark
                    readonly property bool stainless: card.model ? card.model.isStainless : false
                    variant: stainless ? MosaroAttributeChipVariant.Neutral : MosaroAttributeChipVariant.Amber
                    label: LabelTranslation.translate(stainless ? "material_stainless" : "material_galvanized")
                }
            }
            Text {
                objectName: "bomSummaryDimensions"
                width: parent.width
                text: card.model ? card.model.dimensionsLine : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: card.colors.textMuted
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 13
                font.capitalization: Font.MixedCase
            }
        }
    }
}
