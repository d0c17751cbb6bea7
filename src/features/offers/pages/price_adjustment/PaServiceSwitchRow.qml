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

    value: !excluded
    title: LabelTranslation.translate(titleKey)
    subtitle: LabelTranslation.translate(subtitleKey)
    titleColor: excluded ? colors.warningText : theme.colors.foreground
    topPadding: 10
    bottomPadding: 10
}
