import QtQuick
import QtQuick.Shapes

// The busy spinner of this platform: an indeterminate circular indicator drawn inside its
// size × size box, no padding. The arc grows and shrinks while the whole turns.
Item {
    id: root

    property real size: 16
    property real strokeWidth: 2
    property color color: "black"
    // 0..1 through one grow-and-shrink cycle of the arc.
    property real sweepPhase: 0

    // The arc's length goes from a short dash to most of the ring and back; its tail
    // chases its head, so the ring seems to wind and unwind.
    readonly property real headDegrees: Math.min(sweepPhase * 2, 1) * 250
    readonly property real tailDegrees: Math.max(sweepPhase * 2 - 1, 0) * 250

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size

    Shape {
        anchors.fill: parent
        antialiasing: true

        ShapePath {
            strokeColor: root.color
            strokeWidth: root.strokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap

            PathAngleArc {
                centerX: root.size / 2
                centerY: root.size / 2
                radiusX: Math.max(0, (root.size - root.strokeWidth) / 2)
                radiusY: radiusX
                startAngle: -90 + root.tailDegrees + root.sweepPhase * 180
                sweepAngle: 30 + root.headDegrees - root.tailDegrees
            }
        }
    }

    NumberAnimation on sweepPhase {
        from: 0
        to: 1
        duration: 1333
        loops: Animation.Infinite
        running: root.visible
    }
    RotationAnimator on rotation {
        from: 0
        to: 360
        duration: 1568
        loops: Animation.Infinite
        running: root.visible
    }
}
