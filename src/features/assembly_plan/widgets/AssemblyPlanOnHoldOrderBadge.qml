import QtQuick
import Quorvalin

// The small "On hold" badge of an order row, in the on-hold colours; the text shrinks to fit.
Rectangle {
    id: badge

    property bool isDark: false
    readonly property var colors: OrderListBadges.onHoldColors(isDark)

    objectName: "assemblyPlanOnHoldOrderBadge"
    // From the text's own width: the label takes the badge's width, never the other way round.
    implicitWidth: Math.ceil(metrics.advanceWidth(label.text)) + 12
    implicitHeight: 20
    radius: 6
    color: colors.fill

    FontMetrics {
        id: metrics
        font.family: label.font.family
        font.pixelSize: label.font.pixelSize
        font.weight: label.font.weight
    }
    Text {
        id: label
        anchors.centerIn: parent
        width: Math.max(0, badge.width - 12)
        horizontalAlignment: Text.AlignHCenter
        text: LabelTranslation.translate("assembly_plan_on_hold_label")
        textFormat: Text.PlainText
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: badge.colors.text
    }
}
