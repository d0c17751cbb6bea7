import QtQuick
import Quorvalin

// The height/area warnings in an amber box beside a warning icon; for a blocked tank the
// price-calculation error follows the last message.
Rectangle {
    id: banner

    property bool isDark: false
    property var messages: []
    property bool appendPriceCalculationError: true

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property string text: TankConfiguratorSummaryDisplay.warningBannerText(
                                       messages || [], appendPriceCalculationError,
                                       LabelTranslation.translate("price_calculation_error"))

    objectName: "compactVolumeWarningBanner"
    implicitHeight: Math.max(icon.height, label.implicitHeight) + 2 * 12
    radius: 12
    color: colors.warningSoft
    border.width: 1
    border.color: Qt.rgba(colors.warning.r, colors.warning.g, colors.warning.b, 0.45)

    AppFontIcon {
        id: icon
        x: 12
        y: 12
        glyph: AppIcons.warning
        size: 20
        color: banner.colors.warning
    }

    Text {
        id: label
        objectName: "warningBannerText"
        x: icon.x + icon.width + 10
        y: 12
        width: Math.max(0, banner.width - x - 12)
        text: banner.text
        wrapMode: Text.Wrap
        color: banner.colors.warningText
        font.pixelSize: 13
        font.weight: Font.Medium
        lineHeight: 1.2
    }
}
