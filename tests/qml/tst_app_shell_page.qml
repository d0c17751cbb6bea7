import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

Item {
    id: root
    width: 1280
    height: 850

TestCase {
    id: testCase
    name: "AppShellPage"
    when: windowShown

    readonly property var manager: ({ isManager: true })
    readonly property var orderClerk: ({ createOrders: true })

    Component {
        id: pageComponent
        AppShellPage {
            id: shellPage
            property var member: testCase.manager
            navEntries: ShellTestDriver.navEntriesFor(member)
            canAccessTab: tabId => ShellTestDriver.canAccessShellTab(tabId, member)
            activateDefaultTab: () => AppShellController.activateTab(ShellTestDriver.defaultShellTab(member))
        }
    }

    // The nearest navigator: one route above the shell.
    Component {
        id: navigatorComponent
        QtObject {
            property int depth: 2
            property int popped: 0
            function pop() {
                ++popped
                --depth
            }
        }
    }

    function makePage(width, height, properties) {
        const page = createTemporaryObject(pageComponent, root,
                                           Object.assign({ width: width, height: height }, properties || {}))
        verify(page)
        // The first frame's work (the member's default tab) has run.
        wait(0)
        return page
    }

    function init() {
        AppSettings.locale = Qt.locale("en")
        AppShellController.resetToDefaultTab()
    }

    function test_wideWindowsGetTheSidebar() {
        const page = makePage(1280, 800)
        compare(page.navigationMode, ShellNavigationMode.DesktopSidebar)
        const sidebar = findChild(page, "dashboardSidebar")
        verify(sidebar)
        compare(sidebar.width, 200)
        compare(findChild(page, "dashboardNavigationRail"), null)
        compare(findChild(page, "bottomDock").visible, false)
        const content = findChild(page, "dashboardShellContent")
        compare(content.x, 200)
        compare(content.width, 1080)
    }

    function test_mediumWindowsGetTheTrailingRail() {
        const page = makePage(900, 800)
        compare(page.navigationMode, ShellNavigationMode.FoldRightRail)
        compare(findChild(page, "dashboardSidebar"), null)
        const rail = findChild(page, "dashboardNavigationRail")
        verify(rail)
        // No right padding: exactly 80 wide, no offset, at the trailing edge.
        compare(rail.width, 80)
        compare(rail.contentX, 0)
        compare(rail.mapToItem(page, 0, 0).x, 820)
        compare(rail.showsLabels, true)
        compare(findChild(page, "dashboardShellContent").width, 820)
        compare(findChild(page, "bottomDock").visible, false)
    }

    function test_narrowWindowsGetTheBottomDock() {
        const page = makePage(500, 850)
        compare(page.navigationMode, ShellNavigationMode.PhoneBottomDock)
        compare(findChild(page, "dashboardSidebar"), null)
        compare(findChild(page, "dashboardNavigationRail"), null)
        const dock = findChild(page, "bottomDock")
        compare(dock.visible, true)
        compare(dock.y + dock.height, 850)
        compare(findChild(page, "dashboardShellContent").width, 500)
        // Beside side navigation the tabs slide vertically, above the dock horizontally.
        compare(findChild(page, "appShellTabPager").vertical, false)
    }

    function test_aNarrowWindowWithASideStatusBarGetsTheTrailingRail() {
        const page = makePage(500, 850)
        page.windowMetrics = { width: 500, height: 850, viewPadding: { right: 48 }, padding: { right: 48 } }
        compare(findChild(page, "bottomDock").visible, false)
        const rail = findChild(page, "dashboardNavigationRail")
        verify(rail)
        compare(rail.width, 80)
    }

    function test_theMembersDefaultTabOpensTheOrdersPage() {
        const page = makePage(1280, 800)
        compare(AppShellController.selectedTab, 1)
        verify(findChild(page, "ordersPage"))
        verify(!findChild(page, "appShellTabPlaceholder1"))
        AppSettings.locale = Qt.locale("tr")
        compare(findChild(page, "sidebarItem1").Accessible.name, "Siparişler")
    }

    function test_theReportsTabOpensTheReportsPage() {
        const page = makePage(1280, 800)
        AppShellController.selectTab(3)
        tryVerify(() => findChild(page, "reportingPage"))
        verify(!findChild(page, "appShellTabPlaceholder3"))
    }

    SignalSpy {
        id: reportLoads
        target: ReportingController
        signalName: "isLoadingChanged"
    }

    // Each selection of the tab loads the report again (without a signed-in member the load reads
    // nothing, but it still runs).
    function test_eachSelectionOfTheReportsTabLoads() {
        makePage(1280, 800)
        AppShellController.selectTab(3)
        tryCompare(ReportingController, "isLoading", false)
        AppShellController.selectTab(1)
        reportLoads.clear()
        AppShellController.selectTab(3)
        tryVerify(() => reportLoads.count >= 2)
        tryCompare(ReportingController, "isLoading", false)
    }

    function test_aTabWithoutItsPageShowsItsTranslatedPlaceholder() {
        const page = makePage(1280, 800)
        // Every tab has its page by now: take them away to see the placeholder.
        page.tabRoots = ({})
        AppShellController.selectTab(3)
        const placeholder = findChild(page, "appShellTabPlaceholder3")
        verify(placeholder)
        compare(findChild(placeholder, "placeholderTitle").text, "Reports")
        AppSettings.locale = Qt.locale("tr")
        compare(findChild(placeholder, "placeholderTitle").text, "Raporlar")
        compare(findChild(placeholder, "placeholderCaption").text, "RAPORLAR")
    }

    function test_theSettingsTabShowsTheSettingsMenu() {
        const page = makePage(1280, 800)
        AppShellController.selectTab(4)
        verify(findChild(page, "settingsPage"))
        verify(!findChild(page, "appShellTabPlaceholder4"))
        verify(findChild(page, "settingsMenuList"))
    }

    function test_selectingAnEntryOpensItsTab() {
        const page = makePage(1280, 800)
        const offers = findChild(page, "sidebarItem0")
        verify(offers)
        mouseClick(offers)
        compare(AppShellController.selectedTab, 0)
        compare(page.selectedPosition, 1)
        compare(findChild(page, "appShellTabPager").selectedIndex, 1)
        tryVerify(() => findChild(page, "offersListPage") !== null)
        compare(findChild(page, "sidebarItem0").isSelected, true)
        compare(findChild(page, "sidebarItem1").isSelected, false)

        // The same from the dock of a narrow window.
        const narrow = makePage(500, 850)
        mouseClick(findChild(narrow, "dockItem4"))
        compare(AppShellController.selectedTab, 4)
        compare(findChild(narrow, "dockItem4").isSelected, true)
    }

    function test_aTabTheMemberMayNotOpenIsNotShownAndIsLeftAfterTheFrame() {
        const page = makePage(1280, 800, { member: testCase.orderClerk })
        verify(findChild(page, "sidebarItem1"))
        verify(findChild(page, "sidebarItem3"))
        verify(findChild(page, "sidebarItem4"))
        compare(findChild(page, "sidebarItem0"), null)
        compare(findChild(page, "sidebarItem2"), null)
        compare(page.navEntries.length, 3)

        // Another part of the program selects the offers tab: the first entry shows for the
        // frame, then the member's default tab is opened.
        AppShellController.selectTab(0)
        compare(page.selectedPosition, 0)
        tryCompare(AppShellController, "selectedTab", 1)
        compare(findChild(page, "offersListPage"), null)
    }

    function test_backPopsARouteFirstThenAPaneThenLeaves() {
        let paneAsked = 0
        let paneOpen = true
        const navigator = createTemporaryObject(navigatorComponent, testCase)
        const page = makePage(1280, 800, { navigator: navigator })
        page.paneBack = () => {
            ++paneAsked
            const closed = paneOpen
            paneOpen = false
            return closed
        }
        compare(page.multiPane, true)
        compare(page.handleBack(true), AppShellBack.AlreadyHandled)
        compare(page.handleBack(false), AppShellBack.PopRoute)
        compare(navigator.popped, 1)
        compare(paneAsked, 0)
        compare(page.handleBack(false), AppShellBack.ClosedPane)
        compare(paneAsked, 1)
        compare(page.handleBack(false), AppShellBack.SentToBackground)
        compare(paneAsked, 2)

        // A single-pane window never asks the panes.
        const narrow = makePage(500, 850, { paneBack: () => { ++paneAsked; return true } })
        compare(narrow.multiPane, false)
        compare(narrow.handleBack(false), AppShellBack.SentToBackground)
        compare(paneAsked, 2)
    }

    // Without a rule of its own the page asks the rule that the selected tab registered.
    function test_backClosesThePaneOfTheSelectedTabsRegisteredRule() {
        const page = makePage(1280, 800)
        compare(AppShellController.selectedTab, 1)
        let closed = 0
        MosaroCompositionBack.registerPaneBack(1, () => { ++closed; return closed === 1 })
        compare(page.handleBack(false), AppShellBack.ClosedPane)
        compare(page.handleBack(false), AppShellBack.SentToBackground)
        compare(closed, 2)
        MosaroCompositionBack.clearRules()
    }

    function test_withoutEntriesOnlyTheProgressShowsAndBackDoesNothing() {
        const page = makePage(1280, 800, { navEntries: [] })
        compare(findChild(page, "shellProgress").visible, true)
        compare(findChild(page, "dashboardShell").visible, false)
        compare(page.handleBack(false), AppShellBack.AlreadyHandled)
    }

    function test_aResizeShowsAHiddenChromeWithoutAnimation() {
        const page = makePage(1280, 800)
        AppShellController.hideChrome()
        compare(AppShellController.chromeVisible, false)
        page.width = 1281
        tryCompare(AppShellController, "chromeVisible", true)
        compare(AppShellController.chromeAnimates(), false)
    }

    function test_scrollingOnADesktopShowsTheChrome() {
        const page = makePage(500, 850)
        AppShellController.hideChrome()
        const tall = { offset: 300, maxScrollExtent: 2000, delta: 10, dragging: true }
        compare(page.handleTabScroll(tall), false)
        // Desktop windows never hide the chrome while scrolling.
        compare(AppShellController.chromeVisible, true)
        compare(findChild(page, "bottomDock").visible, true)
    }
}
}
