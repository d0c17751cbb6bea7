import QtQuick
import Quorvalin

// The title chrome of one composition pane: it slides away while the pane's own content scrolls
// down and returns when it scrolls back, independently of the shell's chrome. Hides only where
// the window allows it (phone-sized windows of mobile builds) and the setting is on.
MosaroTopGlassOverlay {
    id: chrome

    // The pane's scrolling view; its notifications drive the flag.
    property Flickable scrollView: null
    property var fallbackExtent: undefined
    property bool chromeVisible: true
    readonly property bool hidingSupported: AppShellLayout.supportsChromeAutoHideOf(metrics)
    readonly property bool settingOn: AppSettings.autoHideChromeOnScroll

    // Applies one scroll notification ({depth, offset, maxScrollExtent, delta, dragging}).
    function handleScroll(notification) {
        const next = MosaroMultiPaneRules.paneChromeVisibleAfter(notification, extent, settingOn, hidingSupported,
                                                                 chromeVisible)
        if (next !== chromeVisible)
            chromeVisible = next
    }

    explicitExtent: fallbackExtent
    shown: hidingSupported && settingOn ? chromeVisible : true
    animate: true

    MosaroScrollNotifier {
        target: chrome.scrollView
        onScrolled: notification => chrome.handleScroll(notification)
    }
}
