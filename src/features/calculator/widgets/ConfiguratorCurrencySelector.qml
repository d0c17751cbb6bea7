import QtQuick
import Quorvalin

// The display currency of every configurator price: TL, USD or EUR, with the rate badge under a
// foreign currency. Picking one stores it in the settings.
MosaroCurrencySelector {
    id: selector

    objectName: "configuratorCurrencySelector"
    isDark: ConfiguratorShareThemeScope.isDark
    selectedCode: TankConfigController.displayCurrency
    numberLanguage: AppSettings.numberLangCode
    rate: selectedCode === "USD" ? TankConfigController.displayUsdRate
                                 : selectedCode === "EUR" ? TankConfigController.displayEurRate : undefined
    changeAction: code => AppSettings.displayCurrency = code
}
