import QtQuick
import Quorvalin

// The head of a pane of the wide announcements page: a small caption above the pane's title.
Column {
    id: header

    property bool isDark: false
    property string captionKey
    property string titleKey
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    objectName: "paneHeader"
    bottomPadding: 14

    Text {
        width: parent.width
        text: LabelTranslation.translate(header.captionKey)
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: header.tokens.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        font.weight: Font.DemiBold
    }
    Text {
        width: parent.width
        text: LabelTranslation.translate(header.titleKey)
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: header.tokens.textPrimary
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 22
        font.weight: Font.Bold
        font.letterSpacing: -0.5
    }
}
