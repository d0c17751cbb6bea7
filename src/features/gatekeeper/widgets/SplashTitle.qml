import QtQuick
import Quorvalin

// The product name under the logo.
Text {
    property bool isDark: false

    text: LabelTranslation.translate("app_name")
    font.family: AppUiTypographyConstants.platformFontFamily
    font.pixelSize: 22
    font.weight: Font.Bold
    font.capitalization: Font.MixedCase
    color: isDark ? "#FFFFFF" : "#000000"
    horizontalAlignment: Text.AlignHCenter
}
