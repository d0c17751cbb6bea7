import QtQuick
import Quorvalin

// The component kit's dialog frame: the kit background with its border and card radius, the
// content inside `padding` (16). Content that shows text takes the kit dialog's `titleStyle` and
// `bodyStyle` from here. The width is the caller's (AppKitDialog.frameWidth: 280..560).
Rectangle {
    id: frame

    default property alias content: holder.data
    property bool isDark: AppSettings.isDark
    property real padding: 16
    // The most the content may be high; Infinity when unbounded.
    property real maxContentHeight: Infinity
    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property var titleStyle: kit.typography.lg
    readonly property var bodyStyle: kit.typography.sm
    readonly property Item child: holder.children.length > 0 ? holder.children[0] : null
    // Where content made in code goes.
    readonly property Item contentHolder: holder

    implicitWidth: (child ? child.implicitWidth : 0) + 2 * padding
    implicitHeight: Math.min(child ? child.implicitHeight : 0, maxContentHeight) + 2 * padding
    color: kit.colors.background
    radius: kit.radius
    border.width: kit.borderWidth
    border.color: kit.colors.border

    onChildChanged: {
        if (!child)
            return
        child.width = Qt.binding(() => holder.width)
        child.height = Qt.binding(() => holder.height)
    }

    Item {
        id: holder
        x: frame.padding
        y: frame.padding
        width: frame.width - 2 * frame.padding
        height: frame.height - 2 * frame.padding
    }
}
