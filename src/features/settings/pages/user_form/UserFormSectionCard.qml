import QtQuick
import Quorvalin

// A titled card of the user form. Plain: the title as a muted upper-case caption over a bordered
// card. Composition (mosaro): the section label in title case over a composition tile.
Column {
    id: card

    property bool isDark: false
    property bool mosaro: false
    property string titleKey
    default property alias content: holder.data
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    spacing: mosaro ? 0 : 8

    MosaroSectionLabel {
        width: parent.width
        visible: card.mosaro
        isDark: card.isDark
        text: LabelTranslation.translateTitleCase(card.titleKey)
    }
    Text {
        width: parent.width
        visible: !card.mosaro
        leftPadding: 4
        text: LabelTranslation.translate(card.titleKey).toLocaleUpperCase()
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: card.tokens.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        font.weight: Font.DemiBold
        font.letterSpacing: 0.6
    }
    Rectangle {
        width: parent.width
        height: holder.implicitHeight + 32
        radius: 18
        color: card.tokens.card
        border.width: card.mosaro ? 0 : 1
        border.color: card.tokens.border

        Column {
            id: holder
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12
        }
    }
}
