import QtQuick
import Quorvalin

// One muted line of the announcement card (the sender, the date).
Text {
    property bool isDark: false

    objectName: "announcementDetailMetaValue"
    topPadding: 2
    bottomPadding: 2
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    color: MosaroColorTokens.resolve(isDark).textMuted
    font.family: AppUiTypographyConstants.platformFontFamily
    font.pixelSize: 12
}
