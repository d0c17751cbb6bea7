import QtQuick
import Qt5Compat.GraphicalEffects
import Quorvalin

// The card surface of the dashboard lists: the given decoration, or the card decoration of the
// brightness with or without border. The content fills the card's width inside the padding and
// is clipped to the rounded corners (a plain clip would cut square corners).
Item {
    id: root

    property bool isDark: false
    // A boxDecoration, or null for the card decoration.
    property var decoration: null
    property bool withBorder: true
    property real padding: 0
    property real leftPadding: padding
    property real topPadding: padding
    property real rightPadding: padding
    property real bottomPadding: padding
    default property alias content: contentBox.data

    readonly property var resolvedDecoration: decoration ? decoration
                                                         : AppUiColorConstants.cardDecoration(isDark, withBorder)

    // Cards take the width they are given.
    implicitWidth: leftPadding + rightPadding
    implicitHeight: contentBox.childrenRect.height + topPadding + bottomPadding

    Rectangle {
        id: fill
        anchors.fill: parent
        radius: root.resolvedDecoration.radius
        color: root.resolvedDecoration.color
    }

    Item {
        id: clipped
        anchors.fill: parent
        // The software renderer draws no shader effects: there the content stays unclipped.
        layer.enabled: root.resolvedDecoration.radius > 0 && GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: clipped.width
                height: clipped.height
                radius: root.resolvedDecoration.radius
                antialiasing: true
            }
        }

        Item {
            id: contentBox
            x: root.leftPadding
            y: root.topPadding
            width: Math.max(0, root.width - root.leftPadding - root.rightPadding)
            height: Math.max(0, root.height - root.topPadding - root.bottomPadding)

            // Every child spans the full width.
            onChildrenChanged: {
                for (let i = 0; i < children.length; ++i)
                    children[i].width = Qt.binding(() => contentBox.width)
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: root.resolvedDecoration.hasBorder
        radius: root.resolvedDecoration.radius
        color: "transparent"
        border.width: root.resolvedDecoration.borderWidth
        border.color: root.resolvedDecoration.borderColor
    }
}
