import QtQuick
import Quorvalin

// The top bar over a scrolling page, until the shared glass overlay host is available here: the
// bar lies over the content, tinted with the page colour, and slides up by its own height when
// hidden (200 ms, ease-out cubic). The content sees the bar's extent as `extent` and keeps it
// while the bar slides. No backdrop blur yet.
Item {
    id: host

    property bool isDark: false
    property bool shown: true
    property bool animate: true
    // The bar height to assume before the bar has been measured.
    property var explicitExtent: undefined
    // The window map (padding.top, padding.left, padding.right).
    property var metrics: ({})
    property alias bar: barSlot.data
    default property alias content: contentSlot.data

    readonly property real topPadding: paddingOf("top")
    readonly property real extent: {
        let e = barSlot.childrenRect.height > 0 ? barSlot.childrenRect.height
            : (typeof explicitExtent === "number" ? explicitExtent : topPadding + 56)
        return height > 0 ? Math.max(0, Math.min(e, height)) : Math.max(0, e)
    }
    property real visibility: shown ? 1 : 0

    function paddingOf(side) {
        const padding = metrics && metrics.padding ? metrics.padding[side] : 0
        return typeof padding === "number" && isFinite(padding) ? padding : 0
    }

    onShownChanged: {
        visibilityAnimation.stop()
        if (animate) {
            visibilityAnimation.to = shown ? 1 : 0
            visibilityAnimation.start()
        } else {
            visibility = shown ? 1 : 0
        }
    }

    NumberAnimation {
        id: visibilityAnimation
        target: host
        property: "visibility"
        duration: 200
        easing.type: Easing.OutCubic
    }

    Item {
        id: contentSlot
        anchors.fill: parent
    }

    Rectangle {
        id: glass
        readonly property color scaffold: MosaroColorTokens.resolve(host.isDark).scaffold
        x: host.paddingOf("left")
        width: host.width - host.paddingOf("left") - host.paddingOf("right")
        height: host.extent
        y: -host.extent * (1 - Math.max(0, Math.min(1, host.visibility)))
        enabled: host.visibility >= 0.02
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(glass.scaffold.r, glass.scaffold.g, glass.scaffold.b, 0.80) }
            GradientStop { position: 0.42; color: Qt.rgba(glass.scaffold.r, glass.scaffold.g, glass.scaffold.b, 0.80) }
            GradientStop { position: 1; color: Qt.rgba(glass.scaffold.r, glass.scaffold.g, glass.scaffold.b, 0.56) }
        }

        Item {
            id: barSlot
            width: parent.width
            height: childrenRect.height
        }
    }
}
