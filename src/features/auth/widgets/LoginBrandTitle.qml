import QtQuick
import Quorvalin

// The product name under the logo of the sign-in screens.
Text {
    property bool isDark: false

    objectName: "loginBrandTitle"
    text: LabelTranslation.translate("app_name")
    font.family: AppUiTypographyConstants.platformFontFamily
    font.pixelSize: 22
    font.weight: Font.Bold
    font.capitalization: Font.MixedCase
    color: AppUiColorConstants.textPrimary(isDark)
    horizontalAlignment: Text.AlignHCenter
}
