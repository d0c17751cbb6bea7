import QtQuick
import QtQuick.Controls.Basic
import Quorvalin

// The configurator: the configurator tab's root (normal mode) or, opened for an approved order,
// a pushed screen that saves a revision request (revision mode). Every control edits the shared
// configurator state; the page keeps no copy of the tank.
Item {
    id: page

    // Present: revision mode for its order.
    property RevisionRequestContext revisionRequestContext: null

    readonly property bool revisionMode: revisionRequestContext !== null
    readonly property bool showTemplates: !revisionMode
    readonly property bool isDark: AppSettings.isDark
    // Every user outside revision mode; in revision mode only with commercial access.
    readonly property bool canViewPricing: !revisionMode || TankConfiguratorActions.hasCommercialRevisionAccess
    readonly property string title: LabelTranslation.translate(revisionMode ? "order_revision_request_title" : "configurator_title")
    // The window map AppShellLayout reads; the page alone when it is not in a window yet.
    property var metrics: ({
        width: Window.window ? Window.window.width : page.width,
        height: Window.window ? Window.window.height : page.height
    })
    // The page's scroll: the one-column list or the shared two-column scroll; null when each
    // column scrolls by itself.
    readonly property Flickable scrollView: bodyLoader.item ? (bodyLoader.item.scrollView !== undefined
                                                                ? bodyLoader.item.scrollView : bodyLoader.item) : null
    readonly property int columns: TankConfiguratorMosaroLayout.columnsForWindow(metrics, bodyHost.width)
    // Set once the navigator has removed the page; actions that waited stop then.
    property bool pageRemoved: false
    property bool awaitingFrame: false

    // A saved revision request; the page closes right after.
    signal revisionRequested(var revision)

    objectName: "tankConfiguratorPage"
    StackView.onRemoved: pageRemoved = true

    function finishRevisionRequest(revision) {
        revisionRequested(revision)
        const view = page.StackView.view
        if (view && view.currentItem === page)
            view.pop()
    }

    function shown() {
        return !pageRemoved && page.visible && page.Window.window !== null
    }

    // Every scroll of the page back to its top, without animation. (A list: qmlcachegen of
    // Qt 6.4 crashes on a write to a property of a local typed as Flickable.)
    function jumpScrollViewsToTop() {
        const views = [page.scrollView]
        for (let i = 0; i < views.length; ++i) {
            if (views[i]) {
                views[i].cancelFlick()
                views[i].contentY = views[i].originY - views[i].topMargin
            }
        }
    }

    function noteSelectedTab() {
        if (revisionMode || AppShellController.selectedTab !== 2 || !shown())
            return
        awaitingFrame = true
        page.Window.window.update()
    }

    function navigateToPriceAdjustment() {
        TankConfiguratorActions.navigateToPriceAdjustment(page)
    }
    function navigateToBomAndCost() {
        TankConfiguratorActions.navigateToBomAndCost(page)
    }
    function submitRevisionRequest(context) {
        TankConfiguratorActions.submitRevisionRequest(page, context)
    }
    function openConfiguratorTemplatesFlow(context) {
        ConfiguratorTemplatesFlow.open(context)
    }

    Component.onCompleted: noteSelectedTab()

    Connections {
        target: AppShellController
        enabled: !page.revisionMode
        function onSelectedTabChanged() { page.noteSelectedTab() }
    }
    // The jump waits for the next drawn frame.
    Connections {
        target: page.Window.window
        enabled: page.awaitingFrame
        function onFrameSwapped() {
            page.awaitingFrame = false
            if (page.shown())
                page.jumpScrollViewsToTop()
        }
    }

    Loader {
        id: frameLoader
        anchors.fill: parent
        sourceComponent: page.revisionMode ? revisionFrame : tabFrame
    }

    // The body, laid out from the width it has; each frame adopts it.
    Item {
        id: bodyHost
        objectName: "tankConfiguratorBody"
        property real topInset: 0
        property real bottomInset: 0

        Loader {
            id: bodyLoader
            anchors.fill: parent
            sourceComponent: page.columns === TankConfiguratorMosaroColumns.Stacked ? phoneBody : tabletBody
        }
    }

    Component {
        id: phoneBody
        TankConfiguratorMosaroPhoneBody {
            isDark: page.isDark
            showTemplates: page.showTemplates
            canViewPricing: page.canViewPricing
            revisionRequestContext: page.revisionRequestContext
            topInset: bodyHost.topInset
            bottomInset: bodyHost.bottomInset
            templateTapAction: () => page.openConfiguratorTemplatesFlow(page)
            navigateToBomAndCostAction: () => page.navigateToBomAndCost()
            submitRevisionRequestAction: context => page.submitRevisionRequest(context)
            navigateToPriceAdjustmentAction: () => page.navigateToPriceAdjustment()
        }
    }

    Component {
        id: tabletBody
        TankConfiguratorMosaroTabletBody {
            isDark: page.isDark
            showTemplates: page.showTemplates
            canViewPricing: page.canViewPricing
            sharedScroll: page.columns === TankConfiguratorMosaroColumns.SideBySideSharedScroll
            previewHeight: TankConfiguratorMosaroLayout.previewHeightFor(page.columns)
            revisionRequestContext: page.revisionRequestContext
            topInset: bodyHost.topInset
            bottomInset: bodyHost.bottomInset
            metrics: page.metrics
            templateTapAction: () => page.openConfiguratorTemplatesFlow(page)
            navigateToBomAndCostAction: () => page.navigateToBomAndCost()
            submitRevisionRequestAction: context => page.submitRevisionRequest(context)
            navigateToPriceAdjustmentAction: () => page.navigateToPriceAdjustment()
        }
    }

    Component {
        id: tabFrame
        MosaroPhoneTabScaffold {
            id: scaffold
            objectName: "configuratorTabScaffold"
            isDark: page.isDark
            title: page.title
            metrics: page.metrics
            scrollView: page.scrollView

            Item {
                id: tabBodySlot
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                Component.onCompleted: {
                    bodyHost.parent = tabBodySlot
                    bodyHost.anchors.fill = tabBodySlot
                    bodyHost.topInset = Qt.binding(() => scaffold.contentTopInset)
                    bodyHost.bottomInset = Qt.binding(() => scaffold.paddingOf("bottom"))
                }
            }
        }
    }

    Component {
        id: revisionFrame
        MosaroNestedPageHost {
            id: host
            objectName: "configuratorRevisionHost"
            isDark: page.isDark
            title: page.title
            metrics: page.metrics
            scrollView: page.scrollView
            bodyInsets: ({ left: 12, right: 12 })
            backAction: () => {
                const view = page.StackView.view
                if (view && view.currentItem === page)
                    view.pop()
            }

            Item {
                id: revisionBodySlot
                anchors.fill: parent

                // Top-centred, at most 1280 wide, without the safe-area insets.
                Item {
                    id: revisionBodyLimit
                    objectName: "revisionBodyLimit"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width, 1280)
                    height: parent.height
                    Component.onCompleted: {
                        bodyHost.parent = revisionBodyLimit
                        bodyHost.anchors.fill = revisionBodyLimit
                        bodyHost.topInset = Qt.binding(() => host.contentTopInset)
                        bodyHost.bottomInset = 0
                    }
                }
            }
        }
    }
}
