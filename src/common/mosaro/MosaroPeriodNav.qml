import QtQuick
import QtQuick.Layouts
import Quorvalin

// Steps through calendar and report periods: a back button, the period's title block, a forward
// button. A step plays the selection haptic and runs its action; a forward step that is not
// allowed plays only the warning haptic. A quick horizontal swipe on the title steps as well.
// When the title changes, the new block slides in from the side the step went to (240 ms,
// ease-out cubic) while the old one leaves to the other side, both fading, clipped to the block.
Item {
    id: nav

    property bool isDark: false
    property string title
    property string subtitle: ""
    property var previousAction: null
    property var nextAction: null
    property bool nextAllowed: true
    property string previousLabel
    property string nextLabel

    // +1 after a step forward, -1 after a step back.
    property int direction: 1
    readonly property string shownSubtitle: subtitle.trim()
    readonly property string blockKey: MosaroPeriodNavRules.blockKey(title, subtitle)
    property bool firstBlockCurrent: true
    property bool _ready: false
    readonly property Item currentBlock: firstBlockCurrent ? firstBlock : secondBlock
    readonly property alias slideRunning: slide.running
    readonly property alias slideAnimation: slide
    // 0 when a new block starts to come in, 1 when it is in place (eased).
    property real slideProgress: 1
    property real enteringFrom: 0
    property real leavingTo: 0

    function goPrevious() {
        direction = -1
        AppHaptics.selection()
        if (typeof previousAction === "function")
            previousAction()
    }

    function goNext() {
        if (!nextAllowed) {
            AppHaptics.warning()
            return
        }
        direction = 1
        AppHaptics.selection()
        if (typeof nextAction === "function")
            nextAction()
    }

    function swipeEnded(velocityX) {
        const step = MosaroPeriodNavRules.swipeStep(velocityX)
        if (step > 0)
            goNext()
        else if (step < 0)
            goPrevious()
    }

    function showNewBlock() {
        if (!_ready)
            return
        slide.stop()
        const incoming = firstBlockCurrent ? secondBlock : firstBlock
        incoming.title = title
        incoming.subtitle = shownSubtitle
        enteringFrom = MosaroPeriodNavRules.enteringStartX(direction, blockArea.width)
        leavingTo = MosaroPeriodNavRules.leavingEndX(direction, blockArea.width)
        slideProgress = 0
        firstBlockCurrent = !firstBlockCurrent
        slide.start()
    }

    onBlockKeyChanged: showNewBlock()
    Component.onCompleted: {
        firstBlock.title = title
        firstBlock.subtitle = shownSubtitle
        _ready = true
    }

    implicitHeight: row.implicitHeight

    RowLayout {
        id: row
        width: nav.width
        spacing: 0

        MosaroPeriodNavButton {
            objectName: "periodNavPrevious"
            isDark: nav.isDark
            forward: false
            stepAllowed: true
            accessibleLabel: nav.previousLabel
            tapAction: nav.goPrevious
        }
        Item {
            id: blockArea
            objectName: "periodNavBlockArea"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            implicitHeight: Math.max(36, firstBlock.implicitHeight, secondBlock.implicitHeight)
            clip: true

            MosaroPeriodNavTitleBlock {
                id: firstBlock
                width: blockArea.width
                anchors.verticalCenter: parent.verticalCenter
                x: nav.firstBlockCurrent ? nav.enteringFrom * (1 - nav.slideProgress) : nav.leavingTo * nav.slideProgress
                opacity: nav.firstBlockCurrent ? nav.slideProgress : 1 - nav.slideProgress
                isDark: nav.isDark
            }
            MosaroPeriodNavTitleBlock {
                id: secondBlock
                width: blockArea.width
                anchors.verticalCenter: parent.verticalCenter
                x: nav.firstBlockCurrent ? nav.leavingTo * nav.slideProgress : nav.enteringFrom * (1 - nav.slideProgress)
                opacity: nav.firstBlockCurrent ? 1 - nav.slideProgress : nav.slideProgress
                isDark: nav.isDark
            }

            DragHandler {
                id: swipe
                objectName: "periodNavSwipe"
                target: null
                yAxis.enabled: false
                property real lastVelocityX: 0
                onCentroidChanged: {
                    if (active)
                        lastVelocityX = centroid.velocity.x
                }
                onActiveChanged: {
                    if (active)
                        lastVelocityX = 0
                    else
                        nav.swipeEnded(lastVelocityX)
                }
            }
        }
        MosaroPeriodNavButton {
            objectName: "periodNavNext"
            isDark: nav.isDark
            forward: true
            stepAllowed: nav.nextAllowed
            accessibleLabel: nav.nextLabel
            tapAction: nav.goNext
        }
    }

    NumberAnimation {
        id: slide
        target: nav
        property: "slideProgress"
        from: 0
        to: 1
        duration: MosaroPeriodNavRules.slideMs
        easing.type: Easing.OutCubic
    }
}
