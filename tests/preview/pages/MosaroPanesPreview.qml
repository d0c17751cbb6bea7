import QtQuick
import Quorvalin

// Review page for the pane row: a placeholder shell strip (sidebar, trailing rail or bottom
// dock, as the window class asks) around an offers list, an offer and a linked order. Three
// panes from 1280 wide, two at 900, the phone form at 500. The list is scrolled so that rows
// pass under its glass title bar (blurred, tinted, with the grain).
//   scripts/screenshot --page tests/preview/pages/MosaroPanesPreview.qml --size 1280x800
Rectangle {
    id: root

    property bool isDark: false
    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    readonly property var metrics: ({ width: width, height: height })
    readonly property int mode: AppShellLayout.navigationModeOf(metrics)
    readonly property bool phoneDock: mode === ShellNavigationMode.PhoneBottomDock
    readonly property real chromeWidth: phoneDock ? 0 : AppShellLayout.chromeWidth(mode)
    readonly property bool chromeTrailing: mode === ShellNavigationMode.FoldRightRail

    color: tokens.scaffold

    // Placeholder shell chrome: sidebar or rail, or the bottom dock.
    Rectangle {
        id: shellChrome
        x: root.chromeTrailing ? root.width - width : 0
        y: root.phoneDock ? root.height - height : 0
        width: root.phoneDock ? root.width : root.chromeWidth
        height: root.phoneDock ? 80 : root.height
        color: root.tokens.railSurface
        border.color: root.tokens.divider
        z: 2
        Text {
            anchors.centerIn: parent
            text: root.phoneDock ? "Dock" : (root.chromeWidth >= 200 ? "Kenar çubuğu" : "Ray")
            color: root.tokens.textMuted
            font.pixelSize: 13
        }
    }

    FixturePaneRow {
        x: root.chromeTrailing ? 0 : root.chromeWidth
        width: root.width - root.chromeWidth
        height: root.height - (root.phoneDock ? 80 : 0)
        isDark: root.isDark
        metrics: root.metrics
    }
}
