import QtQuick
import Quorvalin

// Shows the shell's tab pages one at a time. A page is built when it is first shown or when the
// warm-up reaches it while the application is idle, and is kept afterwards; hidden pages are
// neither painted nor take input. A higher tab slides in from the right (or from below when
// vertical) while the old one leaves the other way.
Item {
    id: pager

    // A position in `pages`.
    property int selectedIndex: 0
    // Slides run vertically beside side navigation, horizontally above a bottom dock.
    property bool vertical: false
    // One component per page, in entry order.
    property list<Component> pages
    // 0 when a slide starts, 1 at rest.
    property real slideProgress: 1

    readonly property alias tabState: pagerState

    clip: true

    AppShellTabPagerState {
        id: pagerState
        pageCount: pager.pages.length
        selectedIndex: pager.selectedIndex
        vertical: pager.vertical
        onSlideStarted: slideAnimation.restart()
    }

    NumberAnimation {
        id: slideAnimation
        target: pager
        property: "slideProgress"
        from: 0
        to: 1
        duration: 280
        easing.type: Easing.OutCubic
    }

    Repeater {
        model: pager.pages.length

        delegate: Item {
            id: slot

            required property int index
            readonly property bool mounted: pagerState.mountedIndices.indexOf(index) >= 0
            readonly property bool current: pagerState.currentIndex === index
            readonly property bool outgoing: pagerState.previousIndex === index
            readonly property bool incoming: current && pagerState.previousIndex >= 0
            readonly property bool shown: current || outgoing
            // Offset in fractions of the pager's size.
            readonly property point offset: incoming
                ? Qt.point(pagerState.incomingFrom.x * (1 - pager.slideProgress), pagerState.incomingFrom.y * (1 - pager.slideProgress))
                : outgoing ? Qt.point(pagerState.outgoingTo.x * pager.slideProgress, pagerState.outgoingTo.y * pager.slideProgress)
                           : Qt.point(0, 0)

            objectName: "appShellTabSlot" + index
            width: pager.width
            height: pager.height
            x: offset.x * pager.width
            y: offset.y * pager.height
            // The other mounted pages by index, then the outgoing page, then the current one.
            z: current ? pager.pages.length + 1 : outgoing ? pager.pages.length : index
            visible: shown
            enabled: current

            Loader {
                anchors.fill: parent
                active: slot.mounted
                sourceComponent: pager.pages[slot.index]
            }
        }
    }
}
