import QtQuick
import Quorvalin

// The narrow layout (640 px or less): one scrolling column under a pinned header that shrinks
// from the full price card to a compact price bar. The title is part of the header.
AppPageScaffold {
    id: layout

    property var controller: null
    property Item page: null
    property var backAction: null

    // Kept while this layout is shown; a switch to another layout and back starts again.
    property real titleBandMeasuredHeight: PriceAdjustmentLayoutRules.defaultTitleBandHeight
    property real priceCardMeasuredHeight: PriceAdjustmentLayoutRules.defaultPriceCardHeight

    readonly property var metrics: ({
        width: Window.width > 0 ? Window.width : width,
        height: Window.height > 0 ? Window.height : height,
        padding: { left: leftPadding, top: topPadding, right: rightPadding, bottom: bottomPadding },
        viewPadding: { left: leftPadding, top: topPadding, right: rightPadding, bottom: bottomPadding }
    })
    readonly property bool hidesChrome: AppShellLayout.supportsChromeAutoHideOf(metrics) && AppSettings.autoHideChromeOnScroll
    readonly property real topInset: PriceAdjustmentLayoutRules.headerTopInset(AppShellLayout.suppressesDuoPortraitTitleTopInsetOf(metrics),
                                                                               topPadding)
    readonly property real titleBand: Math.max(0, PriceAdjustmentLayoutRules.titleBandTotalHeight(titleBandMeasuredHeight, topInset) - topInset)
    readonly property real compactBarHeight: PriceStickyHeaderGeometry.compactBarHeight(1)
    property real chromeVisibility: hidesChrome ? (AppShellController.chromeVisible ? 1 : 0) : 1
    Behavior on chromeVisibility {
        enabled: AppShellController.chromeAnimates()
        NumberAnimation { duration: 200; easing.type: Easing.OutCubic }
    }
    readonly property real minExtent: PriceStickyHeaderGeometry.minExtent(topInset, titleBand, chromeVisibility, compactBarHeight)
    readonly property real maxExtent: PriceStickyHeaderGeometry.maxExtent(topInset, titleBand, chromeVisibility, priceCardMeasuredHeight,
                                                                          compactBarHeight)
    readonly property real headerExtent: PriceStickyHeaderGeometry.extentAt(flick.contentY, minExtent, maxExtent)
    readonly property real progress: PriceStickyHeaderGeometry.collapseProgress(maxExtent - headerExtent, priceCardMeasuredHeight,
                                                                                compactBarHeight)
    readonly property alias flickable: flick
    readonly property alias stickyHeader: header

    function replaceMeasurement(name, measured) {
        if (PriceAdjustmentLayoutRules.replacesMeasuredHeight(layout[name], measured))
            layout[name] = measured
    }
    function onChromeScroll(notification) {
        if (!hidesChrome) {
            AppShellController.showChrome(true)
        } else if (AppShellController.chromeVisible) {
            AppShellController.handleChromeScrollNotification(notification,
                                                              AppShellLayout.chromeHideMinScrollExtentOf(metrics, headerExtent))
        } else if (notification.dragging && notification.delta !== null && notification.delta < -3) {
            AppShellController.showChrome(true)
        }
    }

    objectName: "paNarrowLayout"
    scrollTarget: flick

    Component.onCompleted: Qt.callLater(() => {
        if (layout && AppSettings.autoHideChromeOnScroll)
            AppShellController.showChrome(true)
    })
    Component.onDestruction: AppShellController.showChrome(false)

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.y + column.height + 16 + layout.bottomPadding
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            y: layout.maxExtent
            width: Math.min(PriceAdjustmentLayoutRules.narrowContentMaxWidth, flick.width - 16)
            x: (flick.width - width) / 2
            spacing: 8

            PaAdjustmentPanel {
                width: column.width
                isDark: layout.isDark
                controller: layout.controller
            }
            PaBelowCostNotice {
                objectName: "paBelowCostBanner"
                visible: layout.controller ? layout.controller.isBelowCost : false
                width: column.width
                isDark: layout.isDark
                bordered: true
            }
            PaFooterActions {
                width: column.width
                isDark: layout.isDark
                controller: layout.controller
                page: layout.page
                sharingAllowed: true
            }
        }
    }

    MosaroScrollNotifier {
        target: flick
        onScrolled: notification => layout.onChromeScroll(notification)
    }

    PaPriceStickyHeader {
        id: header
        parent: layout
        width: layout.width
        height: layout.headerExtent
        isDark: layout.isDark
        controller: layout.controller
        backAction: layout.backAction
        topInset: layout.topInset
        titleBand: layout.titleBand
        chromeVisibility: layout.chromeVisibility
        progress: layout.progress
        compactBarHeight: layout.compactBarHeight
        backdrop: flick
        onTitleBandMeasured: measured => layout.replaceMeasurement("titleBandMeasuredHeight", measured)
        onPriceCardMeasured: measured => layout.replaceMeasurement("priceCardMeasuredHeight", measured)
    }
}
