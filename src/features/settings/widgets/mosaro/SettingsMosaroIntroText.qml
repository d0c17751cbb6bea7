import QtQuick
import Quorvalin

// The introduction at the top of a settings page or section.
Text {
    property bool isDark: false

    objectName: "settingsMosaroIntroText"
    wrapMode: Text.Wrap
    textFormat: Text.PlainText
    lineHeight: 1.45
    color: MosaroColorTokens.resolve(isDark).textSecondary
    font.family: AppUiTypographyConstants.platformFontFamily
    font.pixelSize: 13
}
