import QtQuick
import Quorvalin

// A sentence above a sign-in form: 14, muted, centred.
Text {
    property bool isDark: false
    property string key

    text: LabelTranslation.translate(key)
    wrapMode: Text.Wrap
    horizontalAlignment: Text.AlignHCenter
    font.family: AppUiTypographyConstants.platformFontFamily
    font.pixelSize: 14
    color: AppUiColorConstants.textMuted(isDark)
}
