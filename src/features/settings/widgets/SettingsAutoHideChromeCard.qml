import QtQuick
import Quorvalin

// The "Display" card: the switch that hides the navigation chrome while scrolling, with its
// hint. It shows value and reports a change through changeAction; it stores nothing.
SettingsGroupedSectionCard {
    id: card

    property bool value: false
    // function(on).
    property var changeAction: null

    objectName: "settingsAutoHideChromeCard"
    titleKey: "accessibility_display_section"
    inCard: true
    hasBorder: true

    AppSwitchRow {
        objectName: "autoHideChromeSwitch"
        width: parent.width
        isDark: card.isDark
        title: LabelTranslation.translate("auto_hide_chrome_on_scroll_label")
        value: card.value
        changeAction: card.changeAction
    }
    Text {
        objectName: "autoHideChromeHint"
        width: parent.width
        text: LabelTranslation.translate("auto_hide_chrome_on_scroll_hint")
        wrapMode: Text.Wrap
        color: card.tokens.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
    }
}
