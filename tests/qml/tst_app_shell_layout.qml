import QtQuick
import QtTest
import Quorvalin

TestCase {
    name: "AppShellLayout"

    function test_modesFollowTheWindow() {
        compare(AppShellLayout.isDesktopPlatform, true)
        compare(AppShellLayout.isMobilePlatform, false)
        compare(AppShellLayout.navigationModeOf({ width: 1280, height: 800 }), ShellNavigationMode.DesktopSidebar)
        compare(AppShellLayout.navigationModeOf({ width: 900, height: 800 }), ShellNavigationMode.FoldRightRail)
        compare(AppShellLayout.navigationMode(500, 850), ShellNavigationMode.PhoneBottomDock)
        compare(AppShellLayout.chromeWidth(ShellNavigationMode.FoldRightRail), 80)
        compare(AppShellLayout.usesThreePaneCompositionOf({ width: 1160, height: 800 }), true)
        compare(AppShellLayout.usesThreePaneCompositionOf({ width: 1159, height: 800 }), false)
        compare(AppShellLayout.usesMultiPaneCompositionOf({ width: 705, height: 800 }), true)
        compare(AppShellLayout.usesMultiPaneCompositionOf({ width: 724, height: 800, viewPadding: { right: 100 } }), false)
    }

    function test_aSyntheticHingeSplitsThePanes() {
        const metrics = {
            width: 1400, height: 900,
            displayFeatures: [{ x: 700, y: 0, width: 20, height: 900, type: "hinge", posture: "flat" }]
        }
        compare(AppShellLayout.hasHinge(metrics), true)
        const split = AppShellLayout.hingePaneSplit(metrics, 0, 1400)
        compare(split.leadingWidth, 700)
        compare(split.gapWidth, 20)
        compare(AppShellLayout.hingePaneSplit({ width: 1400, height: 900 }, 0, 1400), null)
        compare(AppShellLayout.screenCenterPaneSplit(0, 700, 800).leadingWidth, 400)
    }

    function test_chromeExtentAndResize() {
        compare(AppShellLayout.chromeHideMinScrollExtentOf({ width: 390, height: 844 }, undefined), 56)
        compare(AppShellLayout.chromeHideMinScrollExtentOf({ width: 390, height: 844 }, 90), 90)
        compare(AppShellLayout.shouldRestoreChromeAfterWindowSizeChange(Qt.size(800, 600), undefined), false)
        compare(AppShellLayout.shouldRestoreChromeAfterWindowSizeChange(Qt.size(801, 600), Qt.size(800, 600)), true)
    }

    function test_theShellControllerIsShared() {
        AppShellController.selectTab(3)
        compare(AppShellController.selectedTab, 3)
        const tall = { offset: 300, maxScrollExtent: 2000, delta: 10, dragging: true }
        compare(AppShellController.handleChromeScrollNotification(tall, 100), false)
        compare(AppShellController.chromeVisible, false)
        AppShellController.showChrome(false)
        compare(AppShellController.chromeVisible, true)
        compare(AppShellController.chromeAnimates(), false)
        AppShellController.resetToDefaultTab()
        compare(AppShellController.selectedTab, 1)
    }

    // No cloud and nobody signed in here: local-only mode.
    function test_theAccessRulesReachQml() {
        const entries = AppShellController.navEntries()
        compare(entries.length, 1)
        compare(entries[0].tabId, 2)
        compare(entries[0].destination.labelKey, "nav_configurator")
        compare(entries[0].destination.selectedIcon, String.fromCodePoint(0xF01A6))
        compare(AppShellController.navIndexForShellTab(2), 0)
        compare(AppShellController.navIndexForShellTab(1), -1)
        compare(AppShellController.canAccessShellTab(2), true)
        compare(AppShellController.canAccessShellTab(4), false)
        compare(AppShellController.defaultShellTab(), 2)
    }
}
