import QtQuick
import Quorvalin

// The VAT rate, the Save button, and the USD and EUR rates in lira with their sources, the time
// of the last fetch and the manual refresh.
Column {
    id: section

    property bool isDark: false
    property ParametersController controller: null
    property ParametersPageState pageState: null
    property string numberLang: "en"
    property bool canSave: false
    property bool isSaving: false
    property var saveAction: null

    objectName: "parametersHubRates"

    MosaroSectionLabel {
        width: parent.width
        isDark: section.isDark
        text: LabelTranslation.translate("kdv_rate_title")
    }
    ParametersHubNumberField {
        objectName: "kdvRateField"
        width: parent.width
        isDark: section.isDark
        suffixText: "%"
        numberLanguage: section.numberLang
        fieldController: section.controller ? section.controller.kdvRateController : null
        pageState: section.pageState
    }
    Item {
        width: 1
        height: 20
    }
    SettingsMosaroSaveButton {
        objectName: "parametersSaveButton"
        width: parent.width
        isDark: section.isDark
        enabled: section.canSave
        isSaving: section.isSaving
        onPressed: section.saveAction
    }
    Item {
        width: 1
        height: 12
    }
    MosaroSectionLabel {
        width: parent.width
        isDark: section.isDark
        text: LabelTranslation.translate("exchange_rates_title")
    }
    MosaroCard {
        width: parent.width
        isDark: section.isDark

        Column {
            width: parent.width
            spacing: 8

            SettingsMosaroTwoColumnFields {
                width: parent.width
                first: ParametersHubNumberField {
                    objectName: "usdRateField"
                    isDark: section.isDark
                    label: "USD"
                    suffixText: " ₺"
                    caption: section.pageState ? section.pageState.usdSourceCaption : ""
                    numberLanguage: section.numberLang
                    fieldController: section.controller ? section.controller.usdRateController : null
                    pageState: section.pageState
                }
                second: ParametersHubNumberField {
                    objectName: "eurRateField"
                    isDark: section.isDark
                    label: "EUR"
                    suffixText: " ₺"
                    caption: section.pageState ? section.pageState.eurSourceCaption : ""
                    numberLanguage: section.numberLang
                    fieldController: section.controller ? section.controller.eurRateController : null
                    pageState: section.pageState
                }
            }
            SettingsMosaroHintText {
                objectName: "exchangeRatesLastUpdated"
                width: parent.width
                visible: text.length > 0
                isDark: section.isDark
                text: section.pageState ? section.pageState.lastUpdatedLine : ""
            }
            Item {
                width: 1
                height: 4
            }
            AppSecondaryButton {
                objectName: "exchangeRatesRefreshButton"
                width: parent.width
                expand: true
                isDark: section.isDark
                text: LabelTranslation.translate("exchange_rates_refresh")
                iconGlyph: AppIcons.refresh
                loading: section.pageState ? section.pageState.isRefreshingRates : false
                pressAction: section.pageState ? () => section.pageState.startRefreshingRates() : null
            }
        }
    }
}
