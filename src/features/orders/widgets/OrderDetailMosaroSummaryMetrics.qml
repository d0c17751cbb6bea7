import QtQuick
import Quorvalin

// Two equal columns under the drawing: the module layout (or the legacy note) and the tank's
// size in metres, right-aligned.
Row {
    id: metrics

    property bool isDark: false
    property var summary: ({})
    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property real columnWidth: (width - spacing) / 2

    objectName: "orderDetailSummaryMetrics"
    spacing: 12

    component Caption: Text {
        property color tint
        color: tint
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        font.capitalization: Font.MixedCase
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
    component Value: Text {
        property color tint
        color: tint
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 14
        font.weight: Font.Medium
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
    }

    Column {
        width: metrics.columnWidth
        spacing: 2
        Caption {
            width: parent.width
            tint: metrics.colors.textMuted
            text: LabelTranslation.translate("offer_detail_module_config")
        }
        Value {
            objectName: "orderDetailModuleConfiguration"
            width: parent.width
            tint: metrics.colors.textPrimary
            text: metrics.summary.moduleConfiguration || ""
        }
    }
    Column {
        width: metrics.columnWidth
        spacing: 2
        Caption {
            width: parent.width
            horizontalAlignment: Text.AlignRight
            tint: metrics.colors.textMuted
            text: LabelTranslation.translate("order_detail_warehouse_dimensions")
        }
        Value {
            objectName: "orderDetailTankSize"
            width: parent.width
            horizontalAlignment: Text.AlignRight
            tint: metrics.colors.textPrimary
            text: metrics.summary.tankSize || "-"
        }
    }
}
