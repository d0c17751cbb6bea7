import QtQuick
import QtQuick.Shapes
import Quorvalin

// Actions of the kit's headers. QuorvalinKitHeaderAction.Back { isDark: ...; pressAction: ... }:
// the back arrow (24) of nested headers, which calls pressAction when pressed. Plain items, not a
// Templates button: Qt 6.4 crashes creating a control's deferred background inside an inline
// component.
QtObject {
    component Back: Item {
        id: back

        property bool isDark: false
        property var pressAction: null
        readonly property bool hovered: hover.hovered
        readonly property bool pressed: tap.pressed
        readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

        signal clicked()

        implicitWidth: 40
        implicitHeight: 40
        activeFocusOnTab: enabled
        Accessible.role: Accessible.Button
        Accessible.onPressAction: back.clicked()
        Keys.onReturnPressed: (event) => { back.clicked(); event.accepted = true }
        Keys.onEnterPressed: (event) => { back.clicked(); event.accepted = true }
        Keys.onSpacePressed: (event) => { back.clicked(); event.accepted = true }
        onClicked: {
            if (back.pressAction)
                back.pressAction()
        }

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: back.pressed || back.hovered ? back.kit.colors.muted : "transparent"
        }
        Shape {
            anchors.centerIn: parent
            width: 24
            height: 24
            ShapePath {
                strokeColor: back.enabled ? back.kit.colors.foreground : back.kit.colors.mutedForeground
                strokeWidth: 2
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                joinStyle: ShapePath.RoundJoin
                startX: 20; startY: 12
                PathLine { x: 4; y: 12 }
                PathMove { x: 11; y: 5 }
                PathLine { x: 4; y: 12 }
                PathLine { x: 11; y: 19 }
            }
        }
        AppFocusOutline {
            isDark: back.isDark
            targetRadius: back.width / 2
        }
        HoverHandler { id: hover }
        TapHandler {
            id: tap
            onTapped: back.clicked()
        }
    }
}
