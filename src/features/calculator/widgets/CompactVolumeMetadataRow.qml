import QtQuick
import Quorvalin

// The outer dimensions in metres and the material, muted labels before strong values.
Flow {
    id: metadata

    property bool isDark: false
    property string numberLanguage: AppSettings.numberLangCode

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property string dimensionsText: TankConfiguratorSummaryDisplay.dimensionsText(
                                                 numberLanguage, TankConfigController.lengthCm,
                                                 TankConfigController.widthCm, TankConfigController.heightCm)
    readonly property string materialText: LabelTranslation.translate(
                                               TankConfiguratorSummaryDisplay.materialKey(TankConfigController.isStainless))

    objectName: "compactVolumeMetadataRow"
    spacing: 14

    Row {
        Text {
            text: LabelTranslation.translate("dimensions_label") + ": "
            color: metadata.colors.textMuted
            font.pixelSize: 13
        }
        Text {
            objectName: "dimensionsValue"
            text: metadata.dimensionsText
            color: metadata.colors.textPrimary
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }
    }
    Row {
        Text {
            text: LabelTranslation.translate("material_label") + ": "
            color: metadata.colors.textMuted
            font.pixelSize: 13
        }
        Text {
            objectName: "materialValue"
            text: metadata.materialText
            color: metadata.colors.textPrimary
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }
    }
}
