import QtQuick
import Quorvalin

// The reporting tab's root. Every time the tab is selected it loads the active period through
// the controller's guarded tab load and, after the next frame, jumps its scroll to the top. A
// user without the right to reports sees a notice instead of the body.
Item {
    id: page

    readonly property bool isDark: AppSettings.isDark
    readonly property alias pageState: pageState
    property var metrics: ({
        width: Window.window ? Window.window.width : page.width,
        height: Window.window ? Window.window.height : page.height
    })
    readonly property string title: LabelTranslation.translate("reporting_title")
    readonly property Flickable scrollView: tabPage.bodyItem && tabPage.bodyItem.listView !== undefined
                                            ? tabPage.bodyItem.listView : null
    property bool awaitingFrame: false

    // Back to the current week, month or year: a small outline button. At the current period it
    // keeps its place but is invisible, inert and left out of the accessibility tree.
    component CurrentPeriodHeaderAction: AppKitButton {
        id: action

        property bool atCurrent: true
        property string label
        property var goAction: null

        objectName: "reportingCurrentPeriodAction"
        kind: AppButtonStyles.Outline
        controlHeight: 34
        leftPadding: 10
        rightPadding: 10
        topPadding: 6
        bottomPadding: 6
        text: label
        iconGlyph: AppIcons.restore
        flexibleLabel: false
        opacity: atCurrent ? 0 : 1
        enabled: !atCurrent
        Accessible.name: label
        Accessible.ignored: atCurrent
        pressAction: () => {
            if (!action.atCurrent && typeof action.goAction === "function")
                action.goAction()
        }
    }

    objectName: "reportingPage"

    function shown() {
        return page.Window.window !== null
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
        if (AppShellController.selectedTab !== 3)
            return
        ReportingController.loadForTab(page)
        awaitingFrame = true
        if (page.Window.window)
            page.Window.window.update()
    }

    Component.onCompleted: noteSelectedTab()

    Connections {
        target: AppShellController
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

    ReportingPageState {
        id: pageState
    }

    ReportingMosaroPhoneTabPage {
        id: tabPage
        anchors.fill: parent
        isDark: page.isDark
        title: page.title
        metrics: page.metrics
        scrollView: page.scrollView
        headerAction: pageState.canAccess && !pageState.isCustom ? currentPeriodAction : null
        bodyComponent: pageState.canAccess ? bodyComponent : deniedComponent
    }

    Component {
        id: currentPeriodAction
        CurrentPeriodHeaderAction {
            isDark: page.isDark
            atCurrent: pageState.atCurrentPeriod
            label: pageState.currentPeriodLabel
            goAction: () => pageState.goToCurrentPeriod()
        }
    }
    Component {
        id: bodyComponent
        ReportingMosaroPhoneBody {
            pageState: page.pageState
            isDark: page.isDark
            topInset: tabPage.contentTopInset
            bottomInset: tabPage.paddingOf("bottom")
            customStartAction: tile => page.pageState.pickCustomStart(tile)
            customEndAction: tile => page.pageState.pickCustomEnd(tile)
        }
    }
    Component {
        id: deniedComponent
        Item {
            DashboardEmptyState {
                objectName: "reportingAccessDenied"
                y: tabPage.contentTopInset
                width: parent.width
                height: Math.max(implicitHeight, parent.height - y - tabPage.paddingOf("bottom"))
                isDark: page.isDark
                icon: AppIcons.lock
                titleKey: "reporting_access_denied"
                messageKey: "reporting_access_denied_message"
            }
        }
    }
}
