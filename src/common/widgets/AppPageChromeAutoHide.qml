import QtQuick
import Quorvalin

// The page scaffold's top bar over its body, hidden while the user scrolls down and shown
// again when scrolling up, on windows where the shell lets the chrome hide (phone-sized
// windows of a mobile system, never the desktop) and when the setting allows it. Elsewhere
// every scroll shows the chrome. Follows AppShellController's chrome state.
AppGlassOverlayHost {
    id: autoHide

    edge: AppGlassEdge.Top
    // The window metrics the shell's layout rules read.
    readonly property var metrics: ({
        width: Window.width > 0 ? Window.width : width,
        height: Window.height > 0 ? Window.height : height,
        padding: { left: leftPadding, top: topPadding, right: rightPadding, bottom: bottomPadding },
        viewPadding: { left: leftPadding, top: topPadding, right: rightPadding, bottom: bottomPadding }
    })
    // Panes of a composition never hide the chrome.
    property bool inCompositionPane: false
    property bool hidingSupported: AppShellLayout.supportsChromeAutoHideOf(metrics)
    readonly property bool hidesOnScroll: !inCompositionPane && hidingSupported && AppSettings.autoHideChromeOnScroll
    // A shell layout that replaces the title's top safe-area inset by 12.
    readonly property real titleTopPadding: AppShellLayout.suppressesDuoPortraitTitleTopInsetOf(metrics) ? 12 : topPadding

    property real lastScrollPixels: 0

    barVisible: hidesOnScroll ? AppShellController.chromeVisible : true
    // Read again whenever the chrome's visibility changes, so the last show or hide wins.
    animate: {
        AppShellController.chromeVisible
        return AppShellController.chromeAnimates()
    }

    function scrollPixels(view) {
        return view.contentY - view.originY + view.topMargin
    }

    function notify(view, isUpdate) {
        if (!hasBar)
            return
        const pixels = scrollPixels(view)
        const notification = {
            depth: 0,
            vertical: true,
            offset: pixels,
            maxScrollExtent: Math.max(0, view.contentHeight + view.topMargin + view.bottomMargin - view.height),
            delta: isUpdate ? pixels - lastScrollPixels : null,
            dragging: isUpdate && view.dragging
        }
        lastScrollPixels = pixels
        if (hidesOnScroll) {
            const covered = AppShellLayout.chromeHideMinScrollExtentOf(metrics, AppGlassOverlayGeometry.topChromeExtentOf(view))
            AppShellController.handleChromeScrollNotification(notification, covered)
        } else {
            AppShellController.showChrome(true)
        }
    }

    // The page may be gone by the time the deferred call runs.
    Component.onCompleted: Qt.callLater(() => {
        if (autoHide && autoHide.hasBar && AppSettings.autoHideChromeOnScroll)
            AppShellController.showChrome(true)
    })
    // A page that hid the chrome never leaves it hidden.
    Component.onDestruction: {
        if (hasBar)
            AppShellController.showChrome(false)
    }

    onScrollTargetChanged: lastScrollPixels = scrollTarget ? scrollPixels(scrollTarget) : 0

    Connections {
        target: autoHide.scrollTarget
        function onContentYChanged() { autoHide.notify(autoHide.scrollTarget, true) }
        function onMovementStarted() { autoHide.notify(autoHide.scrollTarget, false) }
        function onMovementEnded() { autoHide.notify(autoHide.scrollTarget, false) }
    }
}
