import QtQuick
import Quorvalin

// The installation space as three fields side by side, with the note below them.
MosaroCard {
    id: card

    readonly property string numberLanguage: AppSettings.numberLangCode
    readonly property int layerCount: TankConfigController.layerThicknesses.length

    objectName: "configuratorInstallationCard"

    Column {
        spacing: 10

        Row {
            id: fields
            width: parent.width
            spacing: 8
            readonly property real fieldWidth: (width - 2 * spacing) / 3

            MosaroInstallationField {
                objectName: "installationLength"
                width: fields.fieldWidth
                isDark: card.isDark
                label: LabelTranslation.translate("required_a")
                value: InstallationSpaceFigures.lengthText(card.numberLanguage, TankConfigController.lengthCm, card.layerCount)
            }
            MosaroInstallationField {
                objectName: "installationWidth"
                width: fields.fieldWidth
                isDark: card.isDark
                label: LabelTranslation.translate("required_b")
                value: InstallationSpaceFigures.widthText(card.numberLanguage, TankConfigController.widthCm, card.layerCount)
            }
            MosaroInstallationField {
                objectName: "installationHeight"
                width: fields.fieldWidth
                isDark: card.isDark
                label: LabelTranslation.translate("required_h")
                value: InstallationSpaceFigures.heightText(card.numberLanguage, TankConfigController.heightCm)
            }
        }
        Text {
            width: parent.width
            text: LabelTranslation.translate("installation_space_desc")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: MosaroColorTokens.resolve(card.isDark).textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 12
        }
    }
}
