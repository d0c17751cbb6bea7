import QtQuick
import Quorvalin

// The small "On hold" badge of an order row, in the on-hold colours; the text shrinks to fit.
Rectangle {
    id: badge

    property bool isDark: false
    readonly property var colors: OrderListBadges.onHoldColors(isDark)

    objectName: "assemblyPlanOnHoldOrderBadge"
    implicitWidth: Math.ceil(label.naturalWidth) + 12
    implicitHeight: 20
    radius: 6
    color: colors.fill

    Text {
        id: label
        anchors.centerIn: parent
        width: Math.min(Math.ceil(naturalWidth), Math.max(0, badge.width - 12))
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
