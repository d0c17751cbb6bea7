import QtQuick
import Quorvalin

// Stacks page content and a glass bar (AppGlassChrome) at the top or bottom edge and slides the
// bar away and back (200 ms, ease-out cubic) as barVisible says. The top bar's extent reaches
// the content through an AppGlassTopChromeScope and contentTopInset; a bottom bar's inset
// (contentBottomInset) follows the sliding bar.
Item {
    id: host

    property int edge: AppGlassEdge.Top
    property bool isDark: false
    // The bar content, or null for none (then the content alone is shown).
    property Item bar: null
    default property alias content: contentScope.data
    // A number, or undefined: used until the bar has been measured.
    property var explicitExtent: undefined
    property int insetMode: AppGlassInsetMode.MediaQuery
    property bool barVisible: true
    property bool animate: true
    // The window's paddings (safe area); 0 on the desktop.
    property real topPadding: 0
    property real bottomPadding: 0
    property real leftPadding: 0
    property real rightPadding: 0
    property real windowHeight: height
    // The content's scrolling view; a bottom bar keeps it from being scrolled past its end.
    property Flickable scrollTarget: null

    // The bar's height after the frame in which it was laid out; undefined until then.
    property var measuredBarHeight: undefined
    // The animation's linear time, 0 hidden ... 1 shown; progress is it through the curve.
    property real animationTime: 1
    readonly property real progress: 1 - Math.pow(1 - Math.max(0, Math.min(1, animationTime)), 3)

    readonly property bool hasBar: bar !== null
    readonly property bool isTop: edge === AppGlassEdge.Top
    readonly property real extent: hasBar ? AppGlassOverlayGeometry.extentOf(edge, measuredBarHeight, explicitExtent,
                                                                         topPadding, bottomPadding, windowHeight) : 0
    // The padding the content gives its scrolling view: under a top bar in MediaQuery mode the
    // extent (it scrolls under the bar), in Layout mode 0; under a bottom bar the sliding inset.
    readonly property real contentTopInset: isTop && insetMode === AppGlassInsetMode.MediaQuery ? extent
                                            : isTop ? 0 : topPadding
    readonly property real contentBottomInset: hasBar && !isTop ? AppGlassOverlayGeometry.bottomInset(bottomPadding, extent, progress)
                                               : bottomPadding
    readonly property alias chrome: chrome
    readonly property alias chromeContent: contentScope

    function measureBar() {
        const height = chrome.implicitHeight
        if (hasBar && height > 0 && measuredBarHeight !== height)
            measuredBarHeight = height
    }

    function applyVisibility() {
        const target = barVisible ? 1 : 0
        if (slide.running ? slide.to === target : animationTime === target)
            return
        slide.stop()
        if (!animate) {
            animationTime = target
            return
        }
        slide.from = animationTime
        slide.to = target
        slide.duration = AppGlassOverlayGeometry.animationMs() * Math.abs(target - animationTime)
        slide.start()
    }

    function keepScrollInBounds() {
        const view = scrollTarget
        if (!view)
            return
        const pixels = view.contentY - view.originY + view.topMargin
        const max = Math.max(0, view.contentHeight + view.topMargin + view.bottomMargin - view.height)
        const corrected = AppGlassOverlayGeometry.correctedScrollPixels(pixels, max)
        if (corrected !== pixels)
            view.contentY = corrected + view.originY - view.topMargin
    }

    Component.onCompleted: {
        animationTime = barVisible ? 1 : 0
        Qt.callLater(measureBar)
    }
    // After the current event, so that an animate flag changed with the visibility is read.
    onBarVisibleChanged: Qt.callLater(applyVisibility)
    onProgressChanged: {
        if (!isTop)
            Qt.callLater(keepScrollInBounds)
    }
    onBarChanged: Qt.callLater(measureBar)

    NumberAnimation {
        id: slide
        target: host
        property: "animationTime"
    }

    AppGlassTopChromeScope {
        id: contentScope
        objectName: "glassContent"
        active: host.isTop && host.hasBar
        extent: host.extent
        anchors.fill: parent
        anchors.topMargin: host.isTop && host.insetMode === AppGlassInsetMode.Layout ? host.extent : 0
    }

    AppSystemEdgeScrub {
        visible: host.isTop && host.hasBar && host.topPadding > 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        topInset: host.topPadding
        isDark: host.isDark
    }

    AppSystemNavigationFill {
        objectName: "navigationFill"
        visible: !host.isTop && host.hasBar && host.bottomPadding >= 40
        bottomInset: host.isTop || !host.hasBar ? 0 : host.bottomPadding
        keyboardLift: AppKeyboardContentLift.lift
        isDark: host.isDark
    }

    AppGlassChrome {
        id: chrome
        objectName: "glassBar"
        visible: host.hasBar
        edge: host.edge
        isDark: host.isDark
        content: host.bar
        backdrop: contentScope
        backdropRect: Qt.rect(x - contentScope.x, y - contentScope.y, width, height)
        enabled: AppGlassOverlayGeometry.acceptsInput(host.progress)
        x: host.isTop ? host.leftPadding : 0
        width: host.isTop ? host.width - host.leftPadding - host.rightPadding : host.width
        height: implicitHeight > 0 ? implicitHeight : host.extent
        y: host.isTop ? -AppGlassOverlayGeometry.slideOffset(host.extent, host.progress)
                      : host.height - height + AppGlassOverlayGeometry.slideOffset(host.extent, host.progress)
        onImplicitHeightChanged: Qt.callLater(host.measureBar)
    }
}
