import QtQuick
import Quorvalin

// The "Typeface" card: the typeface grid in a bordered card. A tap reports the typeface's name
// through changeAction; it stores nothing.
SettingsGroupedSectionCard {
    id: card

    // The current choice's stored name.
    property string current: "system"
    // function(name).
    property var changeAction: null

    objectName: "settingsFontCard"
    titleKey: "accessibility_font_label"
    useTitleCase: true
    inCard: true
    hasBorder: true

    SettingsFontSelector {
        width: parent.width
        isDark: card.isDark
        current: card.current
        changeAction: card.changeAction
    }
}
