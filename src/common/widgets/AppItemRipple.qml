import QtQuick
import Quorvalin

// An ink ripple on press and a soft highlight on hover for one item of a grouped kit list, both
// clipped to the corners the item has in its group (groupPosition). It only watches the pointer:
// the item still gets every press. A drag of more than 18 px cancels the ripple (quick fade); a
// release within it lets the ripple spread and fade out. One pointer at a time. An element with
// its own rounded shape sets cornerRadius (every corner) and may give the ink's foreground.
//   AppItemRipple { groupPosition: AppItemRippleGeometry.First; isDark: dark; QuorvalinKitItem { ... } }
Item {
    id: root

    property bool isDark: false
    property int groupPosition: AppItemRippleGeometry.NotInGroup
    // Not negative: this radius on every corner instead of the group's corners.
    property real cornerRadius: -1
    // The colour the hover highlight and the ripple are made from.
    property color foreground: kit.colors.foreground
    default property alias content: holder.data
    readonly property bool rippleActive: ink.rippleOpacity > 0
    readonly property bool hovered: hover.hovered

    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    property bool _cancelled: false

    implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
    implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0

    function _startRipple(position) {
        fade.stop()
        _cancelled = false
        ink.rippleCenter = position
        ink.rippleRadius = 0
        ink.rippleOpacity = 1
        spread.to = AppItemRippleGeometry.rippleRadius(Qt.size(width, height), position)
        spread.restart()
    }
    function _confirmRipple() {
        fade.duration = AppItemRippleGeometry.fadeOutMs
        fade.restart()
    }
    function _cancelRipple() {
        if (_cancelled)
            return
        _cancelled = true
        spread.stop()
        fade.duration = AppItemRippleGeometry.cancelFadeMs
        fade.restart()
    }

    Item {
        id: holder
        anchors.fill: parent
    }

    AppItemRippleInk {
        id: ink
        objectName: "rippleInk"
        anchors.fill: parent
        // An idle ink draws nothing: hidden, it takes no texture when its item is made.
        visible: hoverOpacity > 0 || rippleOpacity > 0
        groupPosition: root.groupPosition
        cornerRadius: root.cornerRadius
        hoverColor: AppItemRippleConstants.hoverColor(root.foreground, root.isDark)
        splashColor: AppItemRippleGeometry.splashColor(root.foreground, root.isDark)
        hoverOpacity: hover.hovered && !point.active ? 1 : 0

        Behavior on hoverOpacity {
            NumberAnimation { duration: AppItemRippleGeometry.hoverMs }
        }
    }

    NumberAnimation {
        id: spread
        target: ink
        property: "rippleRadius"
        duration: AppItemRippleGeometry.spreadMs
        easing.type: Easing.OutCubic
    }
    NumberAnimation {
        id: fade
        target: ink
        property: "rippleOpacity"
        to: 0
    }

    HoverHandler {
        id: hover
    }

    PointHandler {
        id: point
        acceptedButtons: Qt.LeftButton
        onActiveChanged: {
            if (active)
                root._startRipple(point.point.pressPosition)
            else if (!root._cancelled)
                root._confirmRipple()
        }
        onPointChanged: {
            if (active && AppItemRippleGeometry.cancelsRipple(point.point.pressPosition, point.point.position))
                root._cancelRipple()
        }
        onCanceled: root._cancelRipple()
    }
}
