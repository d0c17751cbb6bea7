import QtQuick

// The busy spinner of this platform: an indeterminate circular indicator drawn inside its
// size × size box, no padding. The arc grows and shrinks while the whole turns.
Item {
    id: root

    property real size: 16
    property real strokeWidth: 2
    property color color: "black"
    // 0..1 through one grow-and-shrink cycle of the arc.
    property real sweepPhase: 0

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size

    Canvas {
        id: arc
        anchors.fill: parent
        antialiasing: true
        onPaint: {
            const context = getContext("2d")
            context.reset()
            const radius = (Math.min(width, height) - root.strokeWidth) / 2
            if (radius <= 0)
                return
            // The arc's length goes from a short dash to three quarters of the ring and back;
            // its tail chases its head, so the ring seems to wind and unwind.
            const phase = root.sweepPhase
            const grow = phase < 0.5 ? phase * 2 : 1
            const shrink = phase < 0.5 ? 0 : (phase - 0.5) * 2
            const head = grow * 1.5 * Math.PI
            const tail = shrink * 1.5 * Math.PI
            const start = -Math.PI / 2 + tail + phase * Math.PI
            const end = -Math.PI / 2 + head + 0.1 + phase * Math.PI
            context.strokeStyle = root.color
            context.lineWidth = root.strokeWidth
            context.lineCap = "butt"
            context.beginPath()
            context.arc(width / 2, height / 2, radius, start, end, false)
            context.stroke()
        }
    }

    onSweepPhaseChanged: arc.requestPaint()
    onColorChanged: arc.requestPaint()
    onStrokeWidthChanged: arc.requestPaint()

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
