import QtQuick
import Quorvalin

// The title of a part inside a settings section.
Text {
    property bool isDark: false

    objectName: "settingsMosaroSubsectionTitle"
    wrapMode: Text.Wrap
    textFormat: Text.PlainText
    color: MosaroColorTokens.resolve(isDark).textPrimary
    font.family: AppUiTypographyConstants.platformFontFamily
    font.pixelSize: 14
    font.weight: Font.Bold
}
