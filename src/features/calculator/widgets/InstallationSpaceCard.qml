import QtQuick
import Quorvalin

// The free space the assembly crew needs: the required length, width and height in metres.
TcDashboardPanel {
    id: card

    readonly property bool dark: ConfiguratorShareThemeScope.isDark
    readonly property var tokens: MosaroColorTokens.resolve(dark)
    readonly property string numberLanguage: AppSettings.numberLangCode
    readonly property int layerCount: TankConfigController.layerThicknesses.length

    objectName: "installationSpaceCard"
    isDark: dark
    titleKey: "configurator_section_installation"

    component Figure: Column {
        id: figure
        property string labelKey
        property string value
        property color labelColor
        property color valueColor
        spacing: 4

        Text {
            width: figure.width
            text: LabelTranslation.translate(figure.labelKey)
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 6
            color: figure.labelColor
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 10
            font.weight: Font.Medium
        }
        Text {
            objectName: "installationFigure"
            width: figure.width
            text: figure.value
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            color: figure.valueColor
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 16
            font.weight: Font.Bold
        }
    }

    Column {
        spacing: 12

        Text {
            width: parent.width
            text: LabelTranslation.translate("installation_space_desc")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            color: card.tokens.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 10
        }
        Row {
            id: figures
            width: parent.width
            readonly property real itemWidth: width / 3

            Figure {
                objectName: "requiredLength"
                width: figures.itemWidth
                labelColor: card.tokens.textMuted
                valueColor: card.dark ? "white" : "#1A1A1A"
                labelKey: "required_a"
                value: InstallationSpaceFigures.lengthText(card.numberLanguage, TankConfigController.lengthCm, card.layerCount)
            }
            Figure {
                objectName: "requiredWidth"
                width: figures.itemWidth
                labelColor: card.tokens.textMuted
                valueColor: card.dark ? "white" : "#1A1A1A"
                labelKey: "required_b"
                value: InstallationSpaceFigures.widthText(card.numberLanguage, TankConfigController.widthCm, card.layerCount)
            }
            Figure {
                objectName: "requiredHeight"
                width: figures.itemWidth
                labelColor: card.tokens.textMuted
                valueColor: card.dark ? "white" : "#1A1A1A"
                labelKey: "required_h"
                value: InstallationSpaceFigures.heightText(card.numberLanguage, TankConfigController.heightCm)
            }
        }
    }
}
