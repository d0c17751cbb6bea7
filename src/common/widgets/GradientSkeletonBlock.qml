import QtQuick
import Quorvalin

// A grey placeholder shape with a light band sweeping across it from left to right, in step
// with every other block under the same SkeletonShimmerScope. The rounded rectangle's own
// gradient is clipped to its corners, so no mask is needed; only the stops move.
Item {
    id: root

    property bool isDark: false
    // Undefined: as wide as the parent allows.
    property var blockWidth
    property real blockHeight: 12
    // Undefined: 8 from a height of 32 up, else 6.
    property var cornerRadius

    readonly property color baseColor: SkeletonConstants.baseFill(isDark)
    readonly property color highlightColor: SkeletonConstants.highlightFill(isDark)
    readonly property var stops: SkeletonBand.stops(width, sweep.value, baseColor, highlightColor)

    implicitWidth: blockWidth !== undefined && blockWidth !== null ? blockWidth : (parent ? parent.width : 0)
    implicitHeight: blockHeight
    width: implicitWidth
    height: implicitHeight

    SkeletonBlockAnimation {
        id: sweep
        objectName: "sweep"
    }

    Rectangle {
        objectName: "fill"
        anchors.fill: parent
        radius: SkeletonBand.cornerRadius(root.height, root.cornerRadius)
        antialiasing: true
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: root.stops[0].position; color: root.stops[0].color }
            GradientStop { position: root.stops[1].position; color: root.stops[1].color }
            GradientStop { position: root.stops[2].position; color: root.stops[2].color }
            GradientStop { position: root.stops[3].position; color: root.stops[3].color }
            GradientStop { position: root.stops[4].position; color: root.stops[4].color }
        }
    }
}
