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

    objectName: "settingsGroupedSectionCard"

    MosaroSectionLabel {
        width: parent.width
        isDark: section.isDark
        text: section.useTitleCase ? LabelTranslation.translateTitleCase(section.titleKey)
                                   : LabelTranslation.translate(section.titleKey)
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
