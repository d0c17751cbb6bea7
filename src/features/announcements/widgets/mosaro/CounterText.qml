import QtQuick
import Quorvalin

// A field's character count against its maximum, "12/50"; 11.5 px is drawn at 12.
Text {
    property bool isDark: false
    property int count: 0
    property int maximum: 0

    objectName: "counterText"
    text: AnnouncementListTexts.counterText(count, maximum)
    textFormat: Text.PlainText
    color: MosaroColorTokens.resolve(isDark).textMuted
    font.family: AppUiTypographyConstants.platformFontFamily
    font.pixelSize: 12
    font.weight: Font.Bold
}
