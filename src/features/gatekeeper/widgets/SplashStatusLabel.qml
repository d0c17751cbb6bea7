import QtQuick
import Quorvalin

// The translated status key under the spinner.
Text {
    property bool isDark: false
    property string statusKey

    text: LabelTranslation.translate(statusKey)
    font.family: AppUiTypographyConstants.platformFontFamily
    font.pixelSize: 12
    font.weight: Font.Normal
    color: SplashConstants.statusLabelColor(isDark)
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.WordWrap
}
