import QtQuick
import Quorvalin

// A titled section of the adaptive layout: the section label above its card.
Column {
    id: section

    property bool isDark: false
    property string titleKey
    default property alias card: holder.data

    MosaroSectionLabel {
        width: parent.width
        isDark: section.isDark
        text: LabelTranslation.translate(section.titleKey)
    }
    MosaroContentHolder {
        id: holder
        width: parent.width
        height: contentImplicitHeight
    }
}
