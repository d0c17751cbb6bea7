import QtQuick
import Quorvalin

// The title chrome of one composition pane: a glass bar that slides away while the pane's own
// content scrolls down and returns when it scrolls back, independently of the shell's chrome.
// Hides only where the window allows it (phone-sized windows of mobile builds) and the setting
// is on.
AppGlassOverlayHost {
    id: chrome

    // The window map (width, height, padding) the shell's layout rules read.
    property var metrics: ({})
    // The pane's scrolling view; its notifications drive the flag.
    property Flickable scrollView: null
    property var fallbackExtent: undefined
    property bool chromeVisible: true
    readonly property bool hidingSupported: AppShellLayout.supportsChromeAutoHideOf(metrics)
    readonly property bool settingOn: AppSettings.autoHideChromeOnScroll

    function paddingOf(side) {
        const padding = metrics && metrics.padding ? metrics.padding[side] : 0
        return typeof padding === "number" && isFinite(padding) ? padding : 0
    }

    // Applies one scroll notification ({depth, offset, maxScrollExtent, delta, dragging}).
    function handleScroll(notification) {
        const next = MosaroMultiPaneRules.paneChromeVisibleAfter(notification, extent, settingOn, hidingSupported,
                                                                 chromeVisible)
        if (next !== chromeVisible)
            chromeVisible = next
    }

    edge: AppGlassEdge.Top
    insetMode: AppGlassInsetMode.MediaQuery
    explicitExtent: fallbackExtent
    barVisible: hidingSupported && settingOn ? chromeVisible : true
    animate: true
    topPadding: paddingOf("top")
    bottomPadding: paddingOf("bottom")
    leftPadding: paddingOf("left")
    rightPadding: paddingOf("right")

    MosaroScrollNotifier {
        target: chrome.scrollView
        onScrolled: notification => chrome.handleScroll(notification)
    }
}
