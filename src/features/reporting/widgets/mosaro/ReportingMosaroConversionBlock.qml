import QtQuick
import Quorvalin

// Quote-to-order conversion: a ring of converted and not converted quotes (a placeholder icon
// without quotes) beside the summary text, its caption and the legend.
Column {
    id: block

    // {hasQuotes, summaryText, slices: [{value, color}], legend: [{color, label}]}
    property var conversion: ({})
    property bool isDark: false

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    objectName: "reportingConversionBlock"

    MosaroSectionLabel {
        width: parent.width
        isDark: block.isDark
        text: LabelTranslation.translate("reporting_conversion_section")
    }
    MosaroCard {
        width: parent.width
        isDark: block.isDark

        Item {
            implicitHeight: Math.max(128, details.implicitHeight)

            Item {
                id: chartBox
                objectName: "reportingConversionChartBox"
                width: 128
                height: 128
                anchors.verticalCenter: parent.verticalCenter

                ReportingExplodedPieChart {
                    objectName: "reportingConversionChart"
                    anchors.fill: parent
                    visible: block.conversion.hasQuotes === true
                    slices: block.conversion.slices || []
                }
                AppFontIcon {
                    objectName: "reportingConversionPlaceholder"
                    anchors.centerIn: parent
                    visible: block.conversion.hasQuotes !== true
                    glyph: AppIcons.chartDonut
                    size: 56
                    color: block.colors.textMuted
                }
            }
            Column {
                id: details
                x: chartBox.width + 10
                width: parent.width - x
                anchors.verticalCenter: parent.verticalCenter

                Text {
                    objectName: "reportingConversionSummary"
                    width: parent.width
                    text: block.conversion.summaryText || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: block.colors.textPrimary
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 20
                    font.weight: Font.Bold
                }
                Item { width: 1; height: 4 }
                Text {
                    width: parent.width
                    text: LabelTranslation.translate("reporting_conversion_caption")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: block.colors.textMuted
                    font.family: AppUiTypographyConstants.platformFontFamily
                    // 12.5 px; pixel sizes are whole.
                    font.pixelSize: 13
                    font.capitalization: Font.MixedCase
                    lineHeight: 1.45
                }
                Item { width: 1; height: 10 }
                ReportingChartLegend {
                    width: parent.width
                    entries: block.conversion.legend || []
                    columns: 1
                    isDark: block.isDark
                }
            }
        }
    }
}
