import QtQuick
import Quorvalin

// A card of a parameters page: its pieces in one column at the card's width, with the title as a
// section label above it when showTitle is set (title-cased with titleCase).
Column {
    id: root

    property string titleKey
    property bool isDark: false
    property bool showTitle: true
    property bool titleCase: false
    // The card's pieces; each takes the column's width (width: parent.width).
    default property alias content: body.data

    MosaroSectionLabel {
        objectName: "parametersSectionTitle"
        width: root.width
        visible: root.showTitle
        isDark: root.isDark
        text: root.titleCase ? LabelTranslation.translateTitleCase(root.titleKey) : LabelTranslation.translate(root.titleKey)
    }
    MosaroCard {
        objectName: "parametersSectionCard"
        width: root.width
        isDark: root.isDark

        Column {
            id: body
            width: parent.width
        }
    }
}
