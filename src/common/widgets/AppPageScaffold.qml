import QtQuick
import Quorvalin

// The frame of a full page: the page background, the keyboard guard, the system inset layers
// and, when a top bar is given, the glass title bar over the body (see AppPageChromeAutoHide).
//   AppPageScaffold {
//       id: page
//       isDark: ...
//       topBar: AppNestedPageHeader { isDark: page.isDark; title: ...; showsBack: true }
//       scrollTarget: list
//       ListView { id: list; anchors.fill: parent; topMargin: page.contentTopPadding; ... }
//   }
// Without scrollTarget the first scrolling view among the body's children is watched.
Rectangle {
    id: scaffold

    property bool isDark: false
    property Item topBar: null
    property int insetMode: AppGlassInsetMode.MediaQuery
    property Flickable scrollTarget: null
    property bool inCompositionPane: false
    // Whether the window lets the chrome hide; the shell's rule by default (never on the desktop).
    property alias hidingSupported: chromeHost.hidingSupported
    // The window's paddings (safe area); 0 on the desktop.
    property real topPadding: 0
    property real bottomPadding: 0
    property real leftPadding: 0
    property real rightPadding: 0
    default property alias body: chromeHost.content

    // The paddings the body's scrolling view takes so that it starts below the top bar and
    // ends above the bottom inset, while scrolling under the bar.
    readonly property real contentTopPadding: chromeHost.contentTopInset
    readonly property real contentBottomPadding: chromeHost.contentBottomInset
    // The top padding the bar content keeps above itself: the window's, or 12 where the shell
    // layout gives the title a fixed inset.
    readonly property real titleTopPadding: chromeHost.titleTopPadding
    readonly property alias chromeHost: chromeHost
    readonly property alias keyboardGuard: guard

    color: AppSurfaceColors.pageDecoration(isDark).color

    function findScrollView(item) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.contentY !== undefined && child.flickableDirection !== undefined)
                return child
        }
        for (let j = 0; j < item.children.length; ++j) {
            const found = findScrollView(item.children[j])
            if (found)
                return found
        }
        return null
    }

    Component.onCompleted: {
        if (!scrollTarget)
            scrollTarget = findScrollView(chromeHost.chromeContent)
    }

    AppScaffoldKeyboardGuard {
        id: guard
        anchors.fill: parent

        AppSystemEdgeScrubLayer {
            anchors.fill: parent
            isDark: scaffold.isDark
            topScrub: scaffold.topBar === null
            bottomFill: true
            topPadding: scaffold.topPadding
            bottomPadding: scaffold.bottomPadding
            keyboardLift: AppKeyboardContentLift.lift

            AppPageChromeAutoHide {
                id: chromeHost
                anchors.fill: parent
                isDark: scaffold.isDark
                bar: scaffold.topBar
                insetMode: scaffold.insetMode
                scrollTarget: scaffold.scrollTarget
                inCompositionPane: scaffold.inCompositionPane
                topPadding: scaffold.topPadding
                bottomPadding: scaffold.bottomPadding
                leftPadding: scaffold.leftPadding
                rightPadding: scaffold.rightPadding
            }
        }
    }
}
