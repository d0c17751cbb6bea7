import QtQuick
import Quorvalin

// Keeps the window's system insets readable over a page: the top scrub under a top inset and
// the navigation fill over a bottom inset of 40 or more, each when its flag allows it. Without
// either the content is shown as it is.
Item {
    id: root

    property bool isDark: false
    property bool topScrub: true
    property bool bottomFill: true
    // The window's top and bottom view paddings and the keyboard lift of the content.
    property real topPadding: 0
    property real bottomPadding: 0
    property real keyboardLift: 0
    default property alias content: body.data

    readonly property bool topScrubWanted: topScrub && topPadding > 0
    readonly property bool bottomFillWanted: bottomFill && bottomPadding >= 40

    // The fill reaches below content that is lifted for the keyboard, so it is not clipped then.
    clip: (topScrubWanted || bottomFillWanted) && !(bottomFillWanted && keyboardLift > 0)

    Item {
        id: body
        anchors.fill: parent
    }

    AppSystemEdgeScrub {
        objectName: "topScrub"
        visible: root.topScrubWanted
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        topInset: root.topPadding
        isDark: root.isDark
    }

    AppSystemNavigationFill {
        objectName: "navigationFill"
        visible: root.bottomFillWanted
        bottomInset: root.bottomFillWanted ? root.bottomPadding : 0
        keyboardLift: root.keyboardLift
        isDark: root.isDark
    }
}
