import QtQuick
import QtQuick.Controls
import QtTest
import Quorvalin

TestCase {
    id: testCase
    name: "MosaroMultiPaneLayout"
    when: windowShown
    width: 1280
    height: 800

    // A pane with state of its own, to see that it survives.
    Component {
        id: counterPane
        Rectangle {
            property int taps: 0
            color: "transparent"
        }
    }

    property MosaroPane listPane: MosaroPane { key: "list"; component: counterPane }
    property MosaroPane offerPane: MosaroPane { key: "offer-1"; component: counterPane }
    property MosaroPane orderPane: MosaroPane { key: "order-7"; component: counterPane }

    // The offers list's open panes, as its controller keeps them.
    QtObject {
        id: offersList
        property int openPanes: 2
    }

    Component {
        id: layoutComponent
        MosaroMultiPaneLayout {
            width: 1280
            height: 800
            allowThreePanes: true
            animationsEnabled: false
            primaryPane: testCase.listPane
            secondaryPane: offersList.openPanes >= 1 ? testCase.offerPane : null
            tertiaryPane: offersList.openPanes >= 2 ? testCase.orderPane : null
        }
    }

    Component {
        id: stackComponent
        StackView {
            width: 1280
            height: 800
            initialItem: layoutComponent
        }
    }

    Component {
        id: pushedPage
        Rectangle { color: "transparent" }
    }

    function init() {
        offersList.openPanes = 2
        MosaroCompositionBack.clearRules()
    }

    function test_capacityChangesAt960() {
        const layout = createTemporaryObject(layoutComponent, testCase, { width: 960 })
        compare(layout.paneCount, 3)
        compare(layout.capacity, 3)
        compare(layout.paneFrame(0).shown, true)
        compare(layout.paneFrame(0).width, 320)
        layout.width = 959
        compare(layout.capacity, 2)
        compare(layout.firstVisible, 1)
        compare(layout.paneFrame(0).shown, false)
        compare(layout.paneFrame(1).x, 0)
        compare(layout.paneFrame(1).width, 479.5)
        compare(layout.paneFrame(2).x, 479.5)
    }

    function test_hiddenPanesKeepTheirStateAtTheirLastWidth() {
        const layout = createTemporaryObject(layoutComponent, testCase, { width: 1200 })
        const list = layout.paneContent(0)
        list.taps = 5
        compare(list.width, 400)
        layout.width = 900
        compare(layout.paneFrame(0).shown, false)
        compare(layout.paneContent(0), list)
        compare(list.taps, 5)
        compare(list.width, 400)
        compare(list.height, 800)
        layout.width = 1200
        compare(layout.paneFrame(0).shown, true)
        compare(layout.paneContent(0), list)
        compare(list.taps, 5)
        // A pane closing and coming back is a new pane.
        const order = layout.paneContent(2)
        order.taps = 3
        offersList.openPanes = 1
        offersList.openPanes = 2
        compare(layout.paneContent(2).taps, 0)
    }

    function test_aPaneThatNeverShowedIsHiddenAt160() {
        const layout = createTemporaryObject(layoutComponent, testCase, { width: 700 })
        compare(layout.capacity, 2)
        compare(layout.paneFrame(0).shown, false)
        compare(layout.paneFrame(0).width, 160)
        compare(layout.paneContent(0).width, 160)
    }

    function test_withoutThreePanesThePrimaryHides() {
        const layout = createTemporaryObject(layoutComponent, testCase, { allowThreePanes: false })
        compare(layout.capacity, 2)
        compare(layout.paneFrame(0).shown, false)
        compare(layout.paneFrame(2).width, 640)
    }

    function test_paddingOnlyAtTheWindowEdges() {
        const layout = createTemporaryObject(layoutComponent, testCase, {
            metrics: { width: 1280, height: 800, padding: { left: 30, right: 40 } }
        })
        compare(layout.paneFrame(0).paneLeftPadding, 30)
        compare(layout.paneFrame(0).paneRightPadding, 0)
        compare(layout.paneFrame(1).paneLeftPadding, 0)
        compare(layout.paneFrame(1).paneRightPadding, 0)
        compare(layout.paneFrame(2).paneRightPadding, 40)
        offersList.openPanes = 0
        compare(layout.paneCount, 1)
        compare(layout.paneFrame(0).paneLeftPadding, 30)
        compare(layout.paneFrame(0).paneRightPadding, 40)
    }

    function test_closingPlaysAtTheTrailingEdge() {
        const layout = createTemporaryObject(layoutComponent, testCase, { animationsEnabled: true })
        const order = layout.paneContent(2)
        const width = layout.paneFrame(2).width
        offersList.openPanes = 1
        compare(layout.motion, "closing")
        compare(layout.paneCount, 2)
        verify(layout.closingFrame !== null)
        compare(layout.closingFrame.content, order)
        compare(layout.closingFrame.width, width)
        compare(layout.closingFrame.x, 1280 - width)
        layout.settle()
        compare(layout.motion, "idle")
        compare(layout.closingFrame, null)
        offersList.openPanes = 2
        compare(layout.motion, "opening")
        layout.settle()
        compare(layout.motion, "idle")
        compare(layout.paneFrame(2).opacity, 1)
    }

    function test_backClosesTheTopPaneBeforeARoutePops() {
        AppShellController.selectTab(0)
        MosaroCompositionBack.registerPaneBack(0, function() {
            if (offersList.openPanes === 0)
                return false
            offersList.openPanes -= 1
            return true
        })
        const desktop = { width: 1280, height: 800 }
        const stack = createTemporaryObject(stackComponent, testCase)
        const layout = stack.currentItem
        compare(layout.paneCount, 3)

        stack.push(pushedPage, {}, StackView.Immediate)
        compare(stack.depth, 2)
        compare(MosaroCompositionBack.popEmbeddedPaneOrRoute(stack, desktop), true)
        compare(stack.depth, 1)
        compare(layout.paneCount, 3)

        compare(MosaroCompositionBack.popEmbeddedPaneOrRoute(stack, desktop), true)
        compare(layout.paneCount, 2)
        compare(MosaroCompositionBack.popEmbeddedPaneOrRoute(stack, desktop), true)
        compare(layout.paneCount, 1)
        // Nothing left to close: the first route stays; the shell sends the window back.
        compare(MosaroCompositionBack.popEmbeddedPaneOrRoute(stack, desktop), false)
        compare(stack.depth, 1)

        // One pane on a phone window: back never closes panes there.
        offersList.openPanes = 2
        compare(MosaroCompositionBack.popEmbeddedPaneOrRoute(stack, { width: 500, height: 850 }), false)
        compare(offersList.openPanes, 2)

        // Other tabs have no panes to close.
        AppShellController.selectTab(3)
        compare(MosaroCompositionBack.tryPopActiveTab(), false)
        AppShellController.resetToDefaultTab()
    }

    function test_shouldUseFollowsTheWindowAndTheSinglePaneScope() {
        compare(MosaroMultiPaneRules.windowShouldUse({ width: 960, height: 800 }), true)
        compare(MosaroMultiPaneRules.windowShouldUse({ width: 500, height: 850 }), false)
        const scope = createTemporaryQmlObject("import QtQuick; import Quorvalin; MosaroSinglePaneScope { Item { objectName: 'inner' } }", testCase)
        const inner = scope.children[0]
        compare(MosaroMultiPaneRules.shouldUse(inner, { width: 1280, height: 800 }), false)
        compare(MosaroMultiPaneRules.shouldUse(testCase, { width: 1280, height: 800 }), true)
        compare(MosaroPhoneLayout.usesMosaroModalPresentation(inner, { width: 1280, height: 800 }), false)
        compare(MosaroPhoneLayout.usesMosaroPhoneChrome({ width: 500, height: 850 }), true)
    }
}
