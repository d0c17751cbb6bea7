import QtQuick
import Quorvalin

// The sheet thickness of every component with the total sheet weight. While any thickness is
// overridden the card is tinted with an accent border; a manager may tap a row to choose a
// stock thickness and reset all choices.
MosaroCard {
    id: card

    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    readonly property bool isManager: AppSettings.isManager
    readonly property bool highlighted: TankConfigController.hasThicknessOverrides
    readonly property string numberLanguage: AppSettings.numberLangCode

    objectName: "configuratorComponentsCard"
    color: highlighted ? tokens.accentSoft : tokens.card
    border.width: highlighted ? 1.5 : 0
    border.color: Qt.rgba(tokens.accent.r, tokens.accent.g, tokens.accent.b, 0.55)

    Column {
        spacing: 6

        Repeater {
            model: ThicknessTableModel {
                id: rows
            }
            delegate: MosaroComponentInnRow {
                id: componentRow
                required label
                required quantityText
                required thicknessMm
                required overridden
                required property int targetKind
                required property int layerIndex

                objectName: "componentRow"
                width: parent ? parent.width : 0
                isDark: card.isDark
                numberLanguage: card.numberLanguage
                tapAction: card.isManager
                           ? () => ThicknessOverrideSheet.show(componentRow.label, componentRow, componentRow.targetKind,
                                                               componentRow.layerIndex, componentRow.thicknessMm)
                           : null
            }
        }
        ConfiguratorTextButton {
            objectName: "componentsResetButton"
            visible: card.isManager && card.highlighted
            width: parent.width
            isDark: card.isDark
            horizontalAlignment: Text.AlignHCenter
            text: LabelTranslation.translate("configurator_thickness_reset_defaults")
            tapAction: () => TankConfigController.resetThicknessOverrides()
        }
        Item {
            width: parent.width
            height: Math.max(totalTitle.implicitHeight, totalValue.implicitHeight) + 6

            Text {
                id: totalTitle
                anchors.bottom: parent.bottom
                width: parent.width - totalValue.implicitWidth - 8
                text: LabelTranslation.translate("total_weight")
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                color: card.tokens.textMuted
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 13
                font.weight: Font.Medium
            }
            Text {
                id: totalValue
                objectName: "componentsTotalWeight"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                text: rows.weightText + " kg"
                textFormat: Text.PlainText
                color: card.tokens.textPrimary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 14
                font.weight: Font.Bold
            }
        }
    }
}
