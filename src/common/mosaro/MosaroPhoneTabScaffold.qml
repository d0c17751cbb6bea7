import QtQuick
import Quorvalin

// The root page of a shell tab: large title, an optional accessory under it (a search row) and an
// optional trailing action, in top chrome over the body. On phone-sized windows of mobile builds
// the chrome slides away while scrolling: with the whole shell, or pane by pane inside a
// composition pane. The body gets the chrome's extent as `contentTopInset` for its top margin.
Rectangle {
    id: scaffold

    property bool isDark: false
    property string title
    // The window map AppShellLayout reads.
    property var metrics: ({})
    // The body's scrolling view, for the chrome rules.
    property Flickable scrollView: null
    property alias trailingAction: header.trailing
    property alias accessory: accessorySlot.data
    default property alias body: bodySlot.data

    readonly property bool inPane: paneScope
    readonly property bool hidingSupported: AppShellLayout.supportsChromeAutoHideOf(metrics)
    readonly property bool settingOn: AppSettings.autoHideChromeOnScroll
    readonly property bool titleInsetSuppressed: AppShellLayout.suppressesDuoPortraitTitleTopInsetOf(metrics)
    readonly property real chromeTopInset: titleInsetSuppressed ? 12 : paddingOf("top")
    readonly property var fallbackExtent: accessorySlot.children.length > 0 ? chromeTopInset + 140 : undefined
    readonly property real contentTopInset: overlay.contentTopInset
    property bool paneChromeVisible: true
    // The scope marker never changes while the page lives, so it is read once.
    property bool paneScope: false
    // The pane frame around the page, which says which window paddings the pane keeps.
    property Item paneFrame: null

    readonly property alias chromeHost: overlay

    signal scrolled(var notification)

    function paddingOf(side) {
        const padding = metrics && metrics.padding ? metrics.padding[side] : 0
        return typeof padding === "number" && isFinite(padding) ? padding : 0
    }
    // A pane keeps a side's window padding only where it touches the window edge.
    function sidePadding(side) {
        if (paneFrame)
            return side === "left" ? paneFrame.paneLeftPadding : paneFrame.paneRightPadding
        return paddingOf(side)
    }

    function handleScroll(notification) {
        if (inPane && hidingSupported) {
            const next = MosaroMultiPaneRules.paneChromeVisibleAfter(notification, overlay.extent, settingOn,
                                                                     hidingSupported, paneChromeVisible)
            if (next !== paneChromeVisible)
                paneChromeVisible = next
        }
        scrolled(notification)
    }

    color: MosaroColorTokens.resolve(isDark).scaffold
    Behavior on color { ColorAnimation { duration: 200 } }
    Component.onCompleted: {
        paneScope = MosaroMultiPaneRules.insideCompositionPane(scaffold)
        paneFrame = MosaroMultiPaneRules.paneFrameOf(scaffold)
    }

    MosaroScrollNotifier {
        target: scaffold.scrollView
        onScrolled: notification => scaffold.handleScroll(notification)
    }

    AppSystemEdgeScrubLayer {
        anchors.fill: parent
        isDark: scaffold.isDark
        topScrub: false
        bottomFill: AppShellLayout.usesSideStatusRailOf(scaffold.metrics)
        bottomPadding: scaffold.paddingOf("bottom")

        AppGlassOverlayHost {
            id: overlay
            anchors.fill: parent
            edge: AppGlassEdge.Top
            isDark: scaffold.isDark
            insetMode: AppGlassInsetMode.MediaQuery
            explicitExtent: scaffold.fallbackExtent
            topPadding: scaffold.paddingOf("top")
            bottomPadding: scaffold.paddingOf("bottom")
            leftPadding: scaffold.sidePadding("left")
            rightPadding: scaffold.sidePadding("right")
            barVisible: {
                if (scaffold.inPane && scaffold.hidingSupported)
                    return scaffold.paneChromeVisible
                if (scaffold.hidingSupported && scaffold.settingOn)
                    return AppShellController.chromeVisible
                return true
            }
            animate: scaffold.inPane && scaffold.hidingSupported ? true
                : (AppShellController.chromeVisible, AppShellController.chromeAnimates())

            bar: Column {
                topPadding: scaffold.chromeTopInset

                QuorvalinKitHeader {
                    id: header
                    width: parent.width
                    isDark: scaffold.isDark
                    isRoot: true
                    title: scaffold.title
                }
                Item {
                    id: accessorySlot
                    width: parent.width
                    height: childrenRect.height
                }
            }

            Item {
                id: bodySlot
                x: overlay.leftPadding
                width: parent.width - overlay.leftPadding - overlay.rightPadding
                height: parent.height
            }
        }
    }
}
