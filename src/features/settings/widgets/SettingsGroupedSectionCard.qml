import QtQuick
import Quorvalin

// A titled group of a settings page: the section label above its content, the content on a card
// when asked (with a thin border when asked).
Column {
    id: section

    property bool isDark: false
    property string titleKey
    property bool useTitleCase: false
    property bool inCard: true
    property bool hasBorder: true
    property real innerSpacing: 0
    default property alias child: content.data
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    property var metrics: ({
        width: Window.window ? Window.window.width : section.width,
        height: Window.window ? Window.window.height : section.height
    })
    // The composition's section label and tile where its sub-page chrome is used; elsewhere a
    // small upper-case caption over a list card.
    readonly property bool subpageChrome: MosaroPhoneLayout.usesMosaroSubpageChrome(metrics)

    objectName: "settingsGroupedSectionCard"
    spacing: subpageChrome ? 0 : 8

    MosaroSectionLabel {
        width: parent.width
        visible: section.subpageChrome
        isDark: section.isDark
        text: section.useTitleCase ? LabelTranslation.translateTitleCase(section.titleKey)
                                   : LabelTranslation.translate(section.titleKey)
    }
    Text {
        width: parent.width
        visible: !section.subpageChrome
        leftPadding: 4
        text: section.useTitleCase ? LabelTranslation.translateTitleCase(section.titleKey)
                                   : LabelTranslation.translate(section.titleKey).toLocaleUpperCase()
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: section.tokens.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        font.weight: Font.DemiBold
        font.letterSpacing: 0.6
    }
    Rectangle {
        width: parent.width
        height: content.implicitHeight + 2 * padding
        readonly property real padding: section.inCard ? 12 : 0
        radius: section.inCard ? 18 : 0
        color: section.inCard ? section.tokens.card : "transparent"
        border.width: section.inCard && section.hasBorder ? 1 : 0
        border.color: section.tokens.border

        Column {
            id: content
            x: parent.padding
            y: parent.padding
            width: parent.width - 2 * parent.padding
            spacing: section.innerSpacing
        }
    }
}
