import QtQuick
import Quorvalin

// The frame bottom-sheet content of AppAdaptiveSheet draws around itself: the kit background
// with rounded top corners and a drag handle strip that pulls the sheet down and away. In a side
// sheet it adds nothing. Holds one child, which it limits to the sheet's height less the strip.
//   AppAdaptiveSheetBodyChrome { MyForm { ... } }
Item {
    id: chrome

    default property alias content: holder.data
    // The panel it sits in, found once it is built; null outside a panel.
    property AppPopupPresentation presentation: null
    readonly property bool sideSheet: presentation ? presentation.isSideSheet : AppAdaptiveSheet.isSideSheet(chrome)
    readonly property real maxHeight: presentation ? presentation.maxContentHeight : Infinity
    readonly property real stripHeight: sideSheet ? 0 : 25
    readonly property real childMaxHeight: isFinite(maxHeight) ? Math.max(0, maxHeight - 25) : Infinity
    readonly property Item child: holder.children.length > 0 ? holder.children[0] : null
    readonly property var kit: AppSettings.isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property alias dragOffset: drag.offset

    implicitWidth: child ? child.implicitWidth : 0
    implicitHeight: stripHeight + Math.min(child ? child.implicitHeight : 0, sideSheet ? Infinity : childMaxHeight)

    Component.onCompleted: presentation = AppPopupRoute.presentationOf(chrome)
    onChildChanged: {
        if (!child)
            return
        child.width = Qt.binding(() => holder.width)
        child.height = Qt.binding(() => holder.height)
    }

    transform: Translate {
        y: drag.offset
        Behavior on y {
            enabled: !drag.dragging
            NumberAnimation { duration: 180; easing.type: Easing.OutCubic }
        }
    }

    AppSheetDragDismiss { id: drag }

    Rectangle {
        visible: !chrome.sideSheet
        anchors.fill: parent
        color: chrome.kit.colors.background
        radius: 18

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }

    // Only the handle strip takes the drag; the content below keeps its own scrolling.
    Item {
        objectName: "sheetDragStrip"
        visible: !chrome.sideSheet
        width: parent.width
        height: chrome.stripHeight

        Rectangle {
            objectName: "sheetDragHandle"
            anchors.centerIn: parent
            width: 40
            height: 5
            radius: 3
            color: Qt.rgba(chrome.kit.colors.mutedForeground.r, chrome.kit.colors.mutedForeground.g,
                           chrome.kit.colors.mutedForeground.b, 0.35)
        }
        MouseArea {
            anchors.fill: parent
            preventStealing: true
            onPressed: (mouse) => drag.press(mapToItem(null, mouse.x, mouse.y).y)
            onPositionChanged: (mouse) => drag.move(mapToItem(null, mouse.x, mouse.y).y)
            onReleased: {
                if (drag.release() && !AppPopupRoute.pop(chrome))
                    drag.cancel()
            }
            onCanceled: drag.cancel()
        }
    }

    Item {
        id: holder
        y: chrome.stripHeight
        width: parent.width
        height: Math.max(0, parent.height - y)
    }
}
