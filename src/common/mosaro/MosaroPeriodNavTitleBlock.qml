import QtQuick
import Quorvalin

// The centred title (16, bold, at most two lines) and optional subtitle of a period navigator.
Column {
    id: block

    property bool isDark: false
    property string title
    property string subtitle

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    spacing: 2

    Text {
        objectName: "periodTitle"
        width: block.width
        text: block.title
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        lineHeight: 1.15
        color: block.colors.textPrimary
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 16
        font.weight: Font.Bold
        font.capitalization: Font.MixedCase
    }
    Text {
        objectName: "periodSubtitle"
        visible: block.subtitle.length > 0
        width: block.width
        text: block.subtitle
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        maximumLineCount: 1
        elide: Text.ElideRight
        lineHeight: 1.15
        color: block.colors.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        // Fonts take whole pixel sizes: 11.5 rounds as the text styles round.
        font.pixelSize: Math.round(11.5)
        font.weight: Font.Medium
        font.capitalization: Font.MixedCase
    }
}
