import QtQuick
import Quorvalin

// A page opened from another: back button, title, an optional trailing text or action, in top
// chrome over the body. Inside a composition pane the chrome hides pane by pane; elsewhere, where
// hiding is allowed, with the shell's chrome (which the page shows again when it opens and when
// it leaves); otherwise the bar sits above the body.
Rectangle {
    id: scaffold

    property bool isDark: false
    property string title
    property string trailingText: ""
    property var backAction: null
    property bool showBack: true
    property bool allowChromeHiding: true
    // {left, top, right, bottom} around the body.
    property var bodyInsets: ({})
    property var metrics: ({})
    property Flickable scrollView: null
    property alias trailingAction: trailingSlot.data
    default property alias body: bodySlot.data

    readonly property bool inPane: paneScope
    readonly property bool hidingSupported: AppShellLayout.supportsChromeAutoHideOf(metrics)
    readonly property bool settingOn: AppSettings.autoHideChromeOnScroll
    readonly property bool paneHiding: inPane && hidingSupported
    readonly property bool shellHiding: allowChromeHiding && !paneHiding
    readonly property bool anyHiding: paneHiding || shellHiding
    readonly property bool titleInsetSuppressed: AppShellLayout.suppressesDuoPortraitTitleTopInsetOf(metrics)
    // Over the body while the chrome may hide; above it otherwise.
    readonly property real contentTopInset: overlay.contentTopInset
    // The top of the title: the window's top padding, or 12 where the shell layout fixes it.
    readonly property real titleTopInset: titleInsetSuppressed ? 12 : paddingOf("top")
    property bool paneChromeVisible: true
    property bool paneScope: false
    // The pane frame around the page, which says which window paddings the pane keeps.
    property Item paneFrame: null

    readonly property alias keyboardGuard: keyboardGuard
    readonly property alias chromeHost: overlay

    signal backRequested()

    function insetOf(side) {
        const inset = bodyInsets ? bodyInsets[side] : 0
        return typeof inset === "number" && isFinite(inset) ? inset : 0
    }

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

    function goBack() {
        if (backAction)
            backAction()
        backRequested()
    }

    function handleScroll(notification) {
        if (paneHiding) {
            const next = MosaroMultiPaneRules.paneChromeVisibleAfter(notification, overlay.extent, settingOn,
                                                                     hidingSupported, paneChromeVisible)
            if (next !== paneChromeVisible)
                paneChromeVisible = next
        } else if (shellHiding) {
            if (hidingSupported && settingOn)
                AppShellController.handleChromeScrollNotification(
                    notification, AppShellLayout.chromeHideMinScrollExtentOf(metrics, overlay.extent))
            else
                AppShellController.showChrome(true)
        }
    }

    color: MosaroColorTokens.resolve(isDark).scaffold
    Behavior on color { ColorAnimation { duration: 200 } }
    Component.onCompleted: {
        paneScope = MosaroMultiPaneRules.insideCompositionPane(scaffold)
        paneFrame = MosaroMultiPaneRules.paneFrameOf(scaffold)
        // A sub-screen never opens with the shell's chrome hidden.
        if (shellHiding && settingOn)
            Qt.callLater(() => AppShellController.showChrome(true))
    }
    Component.onDestruction: {
        if (shellHiding)
            AppShellController.showChrome(false)
    }

    MosaroScrollNotifier {
        target: scaffold.scrollView
        onScrolled: notification => scaffold.handleScroll(notification)
    }

    // Keeps the content above the on-screen keyboard.
    AppScaffoldKeyboardGuard {
        id: keyboardGuard
        anchors.fill: parent

        AppSystemEdgeScrubLayer {
            anchors.fill: parent
            isDark: scaffold.isDark
            topScrub: !scaffold.anyHiding
            topPadding: scaffold.paddingOf("top")
            bottomFill: true
            bottomPadding: scaffold.paddingOf("bottom")
            keyboardLift: AppKeyboardContentLift.lift

            // Over the body while the chrome may hide; without hiding the bar sits above the body
            // (layout mode) and the layer above gives the top scrub.
            AppGlassOverlayHost {
                id: overlay
                anchors.fill: parent
                edge: AppGlassEdge.Top
                isDark: scaffold.isDark
                insetMode: scaffold.anyHiding ? AppGlassInsetMode.MediaQuery : AppGlassInsetMode.Layout
                topPadding: scaffold.anyHiding ? scaffold.paddingOf("top") : 0
                bottomPadding: scaffold.paddingOf("bottom")
                leftPadding: scaffold.sidePadding("left")
                rightPadding: scaffold.sidePadding("right")
                barVisible: {
                    if (scaffold.paneHiding)
                        return scaffold.paneChromeVisible
                    if (scaffold.shellHiding && scaffold.hidingSupported && scaffold.settingOn)
                        return AppShellController.chromeVisible
                    return true
                }
                animate: scaffold.paneHiding ? true
                    : (AppShellController.chromeVisible, AppShellController.chromeAnimates())

                bar: Item {
                    implicitHeight: header.height + header.y

                    QuorvalinKitHeader {
                        id: header
                        y: scaffold.titleTopInset
                        width: parent.width
                        isDark: scaffold.isDark
                        title: scaffold.title
                        leading: QuorvalinKitHeaderAction.Back {
                            visible: scaffold.showBack
                            width: scaffold.showBack ? implicitWidth : 0
                            isDark: scaffold.isDark
                            pressAction: () => scaffold.goBack()
                        }
                        trailing: Row {
                            id: trailingSlot
                            Text {
                                visible: scaffold.trailingText !== ""
                                anchors.verticalCenter: parent.verticalCenter
                                text: scaffold.trailingText
                                color: MosaroColorTokens.resolve(scaffold.isDark).accent
                                font.pixelSize: 15
                                font.weight: Font.DemiBold
                                font.capitalization: Font.MixedCase
                            }
                        }
                    }
                }

                Item {
                    id: bodySlot
                    x: overlay.leftPadding + scaffold.insetOf("left")
                    y: scaffold.insetOf("top")
                    width: parent.width - x - overlay.rightPadding - scaffold.insetOf("right")
                    height: parent.height - y - scaffold.insetOf("bottom")
                        - (scaffold.anyHiding ? 0 : scaffold.paddingOf("bottom"))
                }
            }
        }
    }
}
