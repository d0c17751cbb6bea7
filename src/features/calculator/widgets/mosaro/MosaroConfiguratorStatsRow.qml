import QtQuick
import Quorvalin

// The volume line: litres at the left, cubic metres large at the right.
MosaroCard {
    id: card

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property string numberLanguage: AppSettings.numberLangCode

    objectName: "mosaroConfiguratorStatsRow"
    topPadding: 12
    bottomPadding: 12

    Item {
        width: parent.width
        implicitHeight: volume.implicitHeight

        Text {
            objectName: "statsLitres"
            anchors.left: parent.left
            anchors.right: volume.left
            anchors.rightMargin: 12
            anchors.baseline: volume.baseline
            text: LabelTranslation.translate("configurator_section_volume") + " "
                  + TankConfiguratorSummaryDisplay.litresText(card.numberLanguage, TankConfigController.volumeM3)
                  + " " + LabelTranslation.translate("liters_unit")
            maximumLineCount: 1
            elide: Text.ElideRight
            color: card.colors.textMuted
            font.pixelSize: 14
        }
        Text {
            id: volume
            objectName: "statsVolume"
            anchors.right: parent.right
            text: TankConfiguratorSummaryDisplay.volumeText(card.numberLanguage, TankConfigController.volumeM3) + " m³"
            color: card.colors.textPrimary
            font.pixelSize: 24
            font.weight: Font.Bold
        }
    }
}
