import QtQuick
import Quorvalin

// The interface's typeface and, where the window can hide its chrome while scrolling (never on
// the desktop), the switch for it.
SettingsMosaroSubPageHost {
    id: page

    readonly property bool hidingSupported: AppShellLayout.supportsChromeAutoHideOf(metrics)

    objectName: "accessibilityPage"
    isDark: AppSettings.isDark
    titleKey: "accessibility_title"
    scrollView: list

    function setAutoHide(on) {
        AppSettings.autoHideChromeOnScroll = on
        if (!on)
            AppShellController.showChrome(true)
    }

    SettingsSingleColumnPageBody {
        anchors.fill: parent

        Flickable {
            id: list
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.implicitHeight + page.contentTopInset + 20 + 24
            topMargin: 0
            boundsBehavior: Flickable.DragAndOvershootBounds
            flickableDirection: Flickable.VerticalFlick
            clip: true

            Column {
                id: column
                y: page.contentTopInset + 20
                width: list.width
                spacing: 8

                SettingsGroupedSectionCard {
                    width: parent.width
                    isDark: page.isDark
                    titleKey: "accessibility_font_label"
                    useTitleCase: true

                    SettingsFontSelector {
                        width: parent.width
                        isDark: page.isDark
                        current: AppUiFontSelection.choiceName || "system"
                        changeAction: name => SettingsFontChoices.choose(name)
                    }
                }
                SettingsGroupedSectionCard {
                    objectName: "autoHideChromeCard"
                    width: parent.width
                    visible: page.hidingSupported
                    isDark: page.isDark
                    titleKey: "accessibility_display_section"

                    AppSwitchRow {
                        width: parent.width
                        isDark: page.isDark
                        title: LabelTranslation.translate("auto_hide_chrome_on_scroll_label")
                        value: AppSettings.autoHideChromeOnScroll
                        changeAction: on => page.setAutoHide(on)
                    }
                    Text {
                        width: parent.width
                        text: LabelTranslation.translate("auto_hide_chrome_on_scroll_hint")
                        wrapMode: Text.Wrap
                        color: MosaroColorTokens.resolve(page.isDark).textMuted
                        font.family: AppUiTypographyConstants.platformFontFamily
                        font.pixelSize: 12
                    }
                }
            }
        }
    }
}
