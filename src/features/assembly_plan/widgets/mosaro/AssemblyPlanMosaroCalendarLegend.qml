import QtQuick
import Quorvalin

// What the month grid's colours mean: scheduled, delivered, closed and selected, each a small
// swatch and its label, wrapping.
Flow {
    id: legend

    property bool isDark: false
    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    readonly property var items: [
        { key: "assembly_plan_week_overview_scheduled", fill: "surfaceMuted", border: "accent" },
        { key: "assembly_plan_delivered_badge", fill: "successSoft", border: "success" },
        { key: "assembly_plan_week_overview_closed", fill: "closedDayFill", border: "closedDay" },
        { key: "assembly_plan_mosaro_legend_selected", fill: "accent", border: "" }
    ]

    objectName: "assemblyPlanLegend"
    spacing: 14

    Repeater {
        model: legend.items
        Row {
            required property var modelData
            spacing: 6

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 12
                height: 12
                radius: 3
                color: legend.tokens[modelData.fill]
                border.width: modelData.border !== "" ? 1.5 : 0
                border.color: modelData.border !== "" ? legend.tokens[modelData.border] : "transparent"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: LabelTranslation.translate(modelData.key)
                color: legend.tokens.textSecondary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 12
            }
        }
    }
}
