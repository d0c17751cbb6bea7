import QtQuick
import Quorvalin

// Shrinks what it holds while pressed and springs back on release; a completed tap plays the
// counter haptic tick and then calls tapAction. The whole area takes the press, also where the
// content is transparent. While disabled it takes no gestures at all.
//   AppPressScale { tapAction: function () { counter.increment() }; AppFontIcon { ... } }
Item {
    id: root

    default property alias content: holder.data
    property var tapAction: null
    readonly property bool pressed: tap.pressed && enabled

    implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
    implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0

    Item {
        id: holder
        anchors.fill: parent
        scale: AppPressScaleMotion.shownScale(root.pressed, root.enabled)

        Behavior on scale {
            NumberAnimation {
                duration: AppPressScaleMotion.durationMs(root.pressed)
                easing.type: Easing.BezierSpline
                easing.bezierCurve: AppPressScaleMotion.bezierCurve(root.pressed)
            }
        }
    }

    TapHandler {
        id: tap
        enabled: root.enabled
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: AppPressScaleMotion.tap(root, root.enabled, root.tapAction)
    }
}
