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

                SettingsFontCard {
                    width: parent.width
                    isDark: page.isDark
                    current: AppUiFontSelection.choiceName || "system"
                    changeAction: name => SettingsFontChoices.choose(name)
                }
                SettingsAutoHideChromeCard {
                    width: parent.width
                    visible: page.hidingSupported
                    isDark: page.isDark
                    value: AppSettings.autoHideChromeOnScroll
                    changeAction: on => page.setAutoHide(on)
                }
            }
        }
    }
}
