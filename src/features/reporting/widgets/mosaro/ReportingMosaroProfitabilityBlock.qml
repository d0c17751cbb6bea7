import QtQuick
import Quorvalin

// Profitability of the period: the header (with the currency toolbar when given), then the money
// bars and four key figures, or a note when the period has no revenue; under it the revenue,
// cost and gross profit trend when there is a trend.
Column {
    id: block

    // {hasRevenue, hasProfitData, record, rows: [{labelKey, value}], trendPoints}
    property var profitability: ({})
    property bool isDark: false
    property string numberLanguage
    // A PriceCurrency.
    property int currency: 2
    property real usdRate: 0
    property real eurRate: 0
    // The currency toolbar at the header's end; null: none.
    property Component currencyToolbar: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property var rows: profitability.rows || []
    readonly property var trendPoints: profitability.trendPoints || []

    objectName: "reportingProfitabilityBlock"

    MosaroSectionHeader {
        width: parent.width
        isDark: block.isDark
        title: LabelTranslation.translate("reporting_profitability_section")
        trailingElement: block.currencyToolbar
    }
    MosaroCard {
        width: parent.width
        isDark: block.isDark

        Column {
            Column {
                width: parent.width
                visible: block.profitability.hasRevenue === true

                ReportingProfitabilityChart {
                    objectName: "reportingProfitabilityChart"
                    width: parent.width
                    visible: block.profitability.hasProfitData === true
                    profitability: block.profitability.record || ({})
                    numberLanguage: block.numberLanguage
                    isDark: block.isDark
                    currency: block.currency
                    usdRate: block.usdRate
                    eurRate: block.eurRate
                }
                Item {
                    width: 1
                    height: 16
                    visible: block.profitability.hasProfitData === true
                }
                Repeater {
                    model: block.rows
                    delegate: MosaroKeyValueRow {
                        required property var modelData
                        objectName: "reportingProfitRow_" + modelData.labelKey
                        width: parent.width
                        isDark: block.isDark
                        label: LabelTranslation.translate(modelData.labelKey)
                        value: modelData.value
                        leftPadding: 0
                        rightPadding: 0
                        topPadding: 6
                        bottomPadding: 6
                    }
                }
            }
            Text {
                objectName: "reportingProfitabilityUnavailable"
                width: parent.width
                visible: block.profitability.hasRevenue !== true
                text: LabelTranslation.translate("reporting_profitability_unavailable")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: block.colors.textMuted
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 12
                font.capitalization: Font.MixedCase
            }
        }
    }
    Column {
        width: parent.width
        visible: block.trendPoints.length > 0

        MosaroSectionLabel {
            width: parent.width
            isDark: block.isDark
            text: LabelTranslation.translate("reporting_profitability_trend_title")
        }
        MosaroCard {
            width: parent.width
            isDark: block.isDark

            ReportingProfitabilityTrendChart {
                objectName: "reportingProfitabilityTrendChart"
                points: block.trendPoints
                isDark: block.isDark
                currency: block.currency
                usdRate: block.usdRate
                eurRate: block.eurRate
            }
        }
    }
}
