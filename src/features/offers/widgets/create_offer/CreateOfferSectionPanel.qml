import QtQuick
import Quorvalin

// A titled section of an offer form: the title (its key's text in title case, in the section
// label style) above a rounded card holding the content.
Column {
    id: panel

    property bool isDark: false
    property string titleKey
    default property alias content: card.content

    spacing: 0

    MosaroSectionLabel {
        objectName: "createOfferSectionTitle"
        width: panel.width
        isDark: panel.isDark
        leftPadding: 4
        topPadding: 0
        text: LabelTranslation.translateTitleCase(panel.titleKey)
    }

    MosaroCard {
        id: card
        width: panel.width
        isDark: panel.isDark
    }
}
