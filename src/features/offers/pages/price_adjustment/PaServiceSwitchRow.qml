import QtQuick
import Quorvalin

// One service of the price: the switch is on while the service is included; the title turns
// warning-coloured while it is excluded.
AppSwitchRow {
    id: row

    property bool excluded: false
    property string titleKey
    property string subtitleKey

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property color defaultTitleColor: theme.colors.foreground

    function findTitle(item) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.text !== undefined && child.wrapMode !== undefined && child.text === row.title)
                return child
            const found = findTitle(child)
            if (found)
                return found
        }
        return null
    }

    value: !excluded
    title: LabelTranslation.translate(titleKey)
    subtitle: LabelTranslation.translate(subtitleKey)
    topPadding: 10
    bottomPadding: 10

    // The shared row has no title colour of its own: its title text is recoloured here.
    Component.onCompleted: {
        const titleText = findTitle(row)
        if (titleText) {
            titleText.objectName = "serviceTitle"
            titleText.color = Qt.binding(() => row.excluded ? row.colors.warningText : row.defaultTitleColor)
        }
    }
}
