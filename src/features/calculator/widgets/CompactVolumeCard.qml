import QtQuick
import Quorvalin

// Volume & Pricing of the one-column card stack (the share image): the currency choice, the
// volume, dimensions and material, and the prices or the reason there are none.
TcDashboardPanel {
    id: card

    readonly property bool dark: ConfiguratorShareThemeScope.isDark
    readonly property string numberLanguage: AppSettings.numberLangCode
    readonly property var warnings: TankConfiguratorActions.heightAreaErrorMessages
    readonly property bool hardBlocked: TankConfiguratorActions.hardBlocksPricing

    objectName: "compactVolumeCard"
    isDark: dark
    titleKey: "configurator_section_pricing"

    Column {
        width: parent ? parent.width : 0
        spacing: 12

        ConfiguratorCurrencySelector {
            objectName: "compactCurrencySelector"
            visible: !card.hardBlocked
            width: parent.width
        }
        CompactVolumeHeader {
            width: parent.width
            isDark: card.dark
            volumeText: TankConfiguratorSummaryDisplay.volumeText(card.numberLanguage, TankConfigController.volumeM3)
            litresText: TankConfiguratorSummaryDisplay.litresText(card.numberLanguage, TankConfigController.volumeM3)
            isOfficial: TankConfigController.isOfficial
        }
        CompactVolumeMetadataRow {
            width: parent.width
            isDark: card.dark
            numberLanguage: card.numberLanguage
        }
        Rectangle {
            width: parent.width
            height: 1
            color: MosaroColorTokens.resolve(card.dark).divider
        }
        CompactVolumePriceSection {
            width: parent.width
            isDark: card.dark
            numberLanguage: card.numberLanguage
            hasWarnings: card.warnings.length > 0
            hardBlocked: card.hardBlocked
            warningMessages: card.warnings
            priceExclVat: TankConfigController.displayPriceExclVat
            priceInclVat: TankConfigController.displayPriceInclVat
            currencyCode: TankConfigController.displayCurrency
        }
    }
}
