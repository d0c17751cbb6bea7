import QtQuick
import Quorvalin

// Costs of the period: the header (with the currency toolbar when given), then the cost donut
// and one row per cost part with its share, or a note when the period has no cost.
Column {
    id: block

    // {show, showDonut, breakdown, rows: [{label, value, color}]}
    property var costBreakdown: ({})
    property bool isDark: false
    property real textScale: 1
    property Component currencyToolbar: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    objectName: "reportingCostBreakdownBlock"

    MosaroSectionHeader {
        width: parent.width
        isDark: block.isDark
        title: LabelTranslation.translate("reporting_cost_breakdown_title")
        trailingElement: block.currencyToolbar
    }
    MosaroCard {
        width: parent.width
        isDark: block.isDark

        Column {
            Column {
                width: parent.width
                visible: block.costBreakdown.show === true

                Item {
                    width: parent.width
                    visible: block.costBreakdown.showDonut === true
                    implicitHeight: donut.implicitHeight + 16
                    height: implicitHeight

                    ReportingCostDonutChart {
                        id: donut
                        objectName: "reportingCostDonut"
                        anchors.horizontalCenter: parent.horizontalCenter
                        breakdown: block.costBreakdown.breakdown || ({})
                        textScale: block.textScale
                    }
                }
                Repeater {
                    model: block.costBreakdown.rows || []
                    delegate: ReportingMetricRow {
                        required property var modelData
                        width: parent.width
                        isDark: block.isDark
                        label: modelData.label
                        value: modelData.value
                        dotColor: modelData.color
                    }
                }
            }
            Text {
                objectName: "reportingCostUnavailable"
                width: parent.width
                visible: block.costBreakdown.show !== true
                text: LabelTranslation.translate("reporting_cost_unavailable")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: block.colors.textMuted
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 12
                font.capitalization: Font.MixedCase
            }
        }
    }
}
