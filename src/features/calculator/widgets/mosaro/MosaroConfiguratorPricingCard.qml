import QtQuick
import Quorvalin

// The selling price: currency, warnings, figures, the bill-of-materials entry for managers and
// the primary action.
MosaroCard {
    id: card

    property RevisionRequestContext revisionRequestContext: null
    property var navigateToBomAndCostAction: null
    property var submitRevisionRequestAction: null
    property var navigateToPriceAdjustmentAction: null

    readonly property string numberLanguage: AppSettings.numberLangCode
    readonly property string currencyCode: TankConfigController.displayCurrency
    readonly property var rate: currencyCode === "USD" ? TankConfigController.displayUsdRate
                              : currencyCode === "EUR" ? TankConfigController.displayEurRate : undefined
    readonly property var warnings: TankConfiguratorActions.heightAreaErrorMessages
    readonly property bool hardBlocked: TankConfiguratorActions.hardBlocksPricing
    readonly property bool revisionMode: revisionRequestContext !== null
    readonly property bool primaryEnabled: TankConfigController.canProceedToPricing
                                           && !TankConfigController.tankConfiguratorRevisionSubmitting

    objectName: "mosaroConfiguratorPricingCard"

    Column {
        width: parent.width
        spacing: 8

        MosaroCurrencySelector {
            objectName: "pricingCurrencySelector"
            visible: !card.hardBlocked
            width: parent.width
            isDark: card.isDark
            selectedCode: card.currencyCode
            numberLanguage: card.numberLanguage
            rate: card.rate
            changeAction: code => { AppSettings.displayCurrency = code }
        }
        CompactVolumeWarningBanner {
            visible: card.warnings.length > 0
            width: parent.width
            isDark: card.isDark
            messages: card.warnings
            appendPriceCalculationError: card.hardBlocked
        }
        MosaroConfiguratorPriceFigures {
            visible: !card.hardBlocked
            width: parent.width
            isDark: card.isDark
            numberLanguage: card.numberLanguage
            currencyCode: card.currencyCode
            priceExclVat: TankConfigController.displayPriceExclVat
            priceInclVat: TankConfigController.displayPriceInclVat
        }
        MosaroConfiguratorCostNavRow {
            visible: AppSettings.isManager && !card.revisionMode
            width: parent.width
            isDark: card.isDark
            color: MosaroColorTokens.resolve(card.isDark).surfaceMuted
            actionEnabled: TankConfigController.canProceedToPricing
            tapAction: card.navigateToBomAndCostAction
        }
        MosaroConfiguratorPrimaryAction {
            width: parent.width
            isDark: card.isDark
            revisionMode: card.revisionMode
            actionEnabled: card.primaryEnabled
            runAction: () => {
                if (card.revisionMode) {
                    if (card.submitRevisionRequestAction)
                        card.submitRevisionRequestAction(card.revisionRequestContext)
                } else if (card.navigateToPriceAdjustmentAction) {
                    card.navigateToPriceAdjustmentAction()
                }
            }
        }
    }
}
