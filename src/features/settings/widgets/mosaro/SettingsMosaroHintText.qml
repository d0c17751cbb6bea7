import QtQuick
import Quorvalin

// A small muted note under a settings field or group.
Text {
    property bool isDark: false

    objectName: "settingsMosaroHintText"
    wrapMode: Text.Wrap
    textFormat: Text.PlainText
    lineHeight: 1.45
    color: MosaroColorTokens.resolve(isDark).textMuted
    font.family: AppUiTypographyConstants.platformFontFamily
    // 11.5 rounded: pixel sizes are whole.
    font.pixelSize: 12
}
