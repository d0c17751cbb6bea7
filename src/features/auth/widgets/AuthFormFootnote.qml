import QtQuick
import Quorvalin

// A small note inside a sign-in form: 10, muted, line height 1.35, 8 above and 16 below.
Text {
    property bool isDark: false
    property string key

    text: LabelTranslation.translate(key)
    wrapMode: Text.Wrap
    topPadding: 8
    bottomPadding: 16
    lineHeight: 1.35
    lineHeightMode: Text.ProportionalHeight
    font.family: AppUiTypographyConstants.platformFontFamily
    font.pixelSize: 10
    color: AppUiColorConstants.textMuted(isDark)
}
