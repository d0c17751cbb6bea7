import QtQuick
import Quorvalin

// The settings tab where several panes fit: the menu, and beside it the chosen page; the
// parameters hub with its open sub-page, or the users list with the member editor.
MosaroMultiPaneLayout {
    id: composition

    property SettingsPageState state: null
    property var rowAction: null
    readonly property var panes: state ? state.compositionPanes : []

    function paneAt(index) {
        return index < panes.length ? panes[index] : null
    }

    objectName: "settingsMosaroCompositionPage"
    allowThreePanes: !state || !state.threeColumnsOnlyInDesktopSidebar
                     || AppShellLayout.navigationModeOf(metrics) === ShellNavigationMode.DesktopSidebar
    primaryPane: menuPane
    secondaryPane: paneAt(1) ? secondPane : null
    tertiaryPane: paneAt(2) ? thirdPane : null

    MosaroPane {
        id: menuPane
        typeName: "settingsMenu"
        component: Component {
            SettingsMosaroPhoneTabPage {
                isDark: composition.isDark
                metrics: composition.metrics
                state: composition.state
                rowAction: composition.rowAction
            }
        }
    }

    MosaroPane {
        id: secondPane
        key: composition.paneAt(1) ? composition.paneAt(1).kind + "-" + composition.paneAt(1).key : ""
        component: Component {
            SettingsCompositionPaneContent {
                pane: composition.paneAt(1)
            }
        }
    }

    MosaroPane {
        id: thirdPane
        key: composition.paneAt(2) ? composition.paneAt(2).kind + "-" + composition.paneAt(2).key : ""
        component: Component {
            SettingsCompositionPaneContent {
                pane: composition.paneAt(2)
            }
        }
    }
}
