import QtQuick
import Quorvalin

// The report's sections in their fixed order, each shown as the page state says (by the user's
// rights and the period's data), with the one currency toolbar on the profitability block or,
// without it, on the cost block.
Column {
    id: sections

    property ReportingPageState pageState: null
    property bool isDark: false
    property real textScale: 1

    // Read once per change: each read of a state list converts it whole.
    readonly property var shown: pageState ? pageState.sections : []
    readonly property string toolbarSection: pageState ? pageState.toolbarSection : ""
    readonly property var offerCards: pageState ? pageState.offerCards : []
    readonly property var orderCards: pageState ? pageState.orderCards : []
    readonly property var volumeChart: pageState ? pageState.volumeChart : ({})

    function has(name) {
        return shown.indexOf(name) >= 0
    }

    objectName: "reportingLoadedSections"

    Component {
        id: currencySelector
        // A fixed width at the header's end: the selector's segments take the width they get.
        Item {
            implicitWidth: 176
            implicitHeight: toolbar.implicitHeight
            ReportingCurrencyToolbar {
                id: toolbar
                width: parent.width
                isDark: sections.isDark
                numberLanguage: sections.pageState.numberLanguage
                selectedCode: sections.pageState.currencyCode
                rate: sections.pageState.currencyRate
                currencyAction: code => sections.pageState.chooseCurrency(code)
            }
        }
    }

    ReportingMosaroVolumeSection {
        width: parent.width
        visible: sections.has("offers")
        isDark: sections.isDark
        titleKey: "reporting_offers_section"
        cards: sections.offerCards
    }
    ReportingMosaroVolumeSection {
        width: parent.width
        visible: sections.has("orders")
        isDark: sections.isDark
        titleKey: "reporting_orders_section"
        cards: sections.orderCards
    }
    ReportingMosaroConversionBlock {
        width: parent.width
        visible: sections.has("conversion")
        isDark: sections.isDark
        conversion: sections.pageState ? sections.pageState.conversion : ({})
    }
    ReportingMosaroQuoteOrderBars {
        width: parent.width
        visible: sections.has("trend")
        isDark: sections.isDark
        trend: sections.pageState ? sections.pageState.quoteOrderTrend : ({})
    }
    ReportingVolumeChartCard {
        objectName: "reportingVolumeChartSection"
        width: parent.width
        visible: sections.has("volume")
        offers: sections.volumeChart.offers || ({})
        orders: sections.volumeChart.orders || ({})
        numberLanguage: sections.pageState ? sections.pageState.numberLanguage : ""
        isDark: sections.isDark
    }
    ReportingMosaroProductionSection {
        width: parent.width
        visible: sections.has("production")
        isDark: sections.isDark
        cards: sections.pageState ? sections.pageState.productionCards : []
    }
    ReportingMosaroProfitabilityBlock {
        width: parent.width
        visible: sections.has("profitability")
        isDark: sections.isDark
        profitability: sections.pageState ? sections.pageState.profitability : ({})
        numberLanguage: sections.pageState ? sections.pageState.numberLanguage : ""
        currency: sections.pageState ? sections.pageState.currency : 2
        usdRate: sections.pageState ? sections.pageState.usdRate : 0
        eurRate: sections.pageState ? sections.pageState.eurRate : 0
        currencyToolbar: sections.toolbarSection === "profitability" ? currencySelector : null
    }
    ReportingMosaroCostBreakdownBlock {
        width: parent.width
        visible: sections.has("cost")
        isDark: sections.isDark
        textScale: sections.textScale
        costBreakdown: sections.pageState ? sections.pageState.costBreakdown : ({})
        currencyToolbar: sections.toolbarSection === "cost" ? currencySelector : null
    }
}
