import QtQuick
import QtQuick.Controls.Basic
import Quorvalin

// The signed-in shell: the navigation chrome for the window class, the tabs behind it, back
// handling and the chrome's answer to scrolling. Until a member (or, without the cloud, the
// configurator entry) exists it shows only a progress indicator.
FocusScope {
    id: page

    property bool isDark: AppSettings.isDark
    // The window's metrics as AppShellLayout reads them; the page fills its window.
    property var windowMetrics: ({ width: page.width, height: page.height })
    // The signed-in member's entries, rules and default tab. Each reads the member first so that
    // it follows every change of the member.
    property var navEntries: {
        AuthController.currentUserId
        AuthController.isSignedIn
        return AppShellController.navEntries()
    }
    property var canAccessTab: function (tabId) {
        return AppShellController.canAccessShellTab(tabId)
    }
    property var activateDefaultTab: function () {
        AppShellController.activateDefaultTab()
    }
    // Tab id → Component of the tab's root page; a tab without one shows its placeholder.
    property var tabRoots: ({ 0: offersRootPage, 1: ordersRootPage, 2: configuratorRootPage, 3: reportingRootPage, 4: settingsRootPage })
    // The nearest navigator (a StackView or anything with depth and pop()); none: nothing pops.
    property var navigator: null
    // Closes the selected tab's last open pane (true when one closed); null: the rules that the
    // tabs registered with MosaroCompositionBack.
    property var paneBack: null

    readonly property int selectedTab: AppShellController.selectedTab
    readonly property int navigationMode: AppShellLayout.navigationModeOf(windowMetrics)
    readonly property bool verticalTabs: AppShellLayout.usesVerticalTabTransitionOf(windowMetrics)
    readonly property bool multiPane: MosaroMultiPaneRules.shouldUse(page, windowMetrics)
    readonly property bool chromeHidesOnScroll: AppShellLayout.supportsChromeAutoHideOf(windowMetrics)
                                                && AppSettings.autoHideChromeOnScroll
    // The selected tab's entry, or -1 when the member has none for it.
    readonly property int entryPosition: indexOfTab(selectedTab)
    readonly property int selectedPosition: Math.max(0, entryPosition)
    readonly property bool hasEntries: navEntries.length > 0

    property bool alive: true
    property var lastWindowSize

    objectName: "appShellPage"
    focus: true

    function indexOfTab(tabId) {
        for (let i = 0; i < navEntries.length; ++i) {
            if (navEntries[i].tabId === tabId)
                return i
        }
        return -1
    }

    // The chrome's selection callback: unfocuses the focused field, then opens the entry's tab
    // the way the list tabs want it (their watches start again).
    function selectPosition(position) {
        if (position < 0 || position >= navEntries.length)
            return
        page.forceActiveFocus()
        AppShellController.activateTab(navEntries[position].tabId)
    }

    // A back request: a route above the shell pops first, then the tab's last open pane closes,
    // and only then the application leaves for the background. Returns an AppShellBack outcome.
    function handleBack(didPop) {
        if (!hasEntries)
            return AppShellBack.AlreadyHandled
        const canPop = !!navigator && navigator.depth !== undefined && navigator.depth > 1
        const outcome = AppShellBack.handle(!!didPop, canPop, multiPane, paneBack)
        if (outcome === AppShellBack.PopRoute) {
            // A page that guards its edits (settings pages) decides itself whether it goes.
            const top = navigator.currentItem
            if (top && typeof top.requestBack === "function")
                top.requestBack()
            else
                navigator.pop()
        }
        return outcome
    }

    // Scroll notifications from the tabs' pages ({offset, maxScrollExtent, delta, dragging,
    // depth, vertical, topChromeExtent}); they travel on, so the answer is always false.
    function handleTabScroll(notification) {
        if (chromeHidesOnScroll)
            return AppShellController.handleChromeScrollNotification(
                        notification, AppShellLayout.chromeHideMinScrollExtentOf(windowMetrics, notification.topChromeExtent))
        AppShellController.showChrome()
        return false
    }

    function checkSelectedTabAccess() {
        if (!alive || !hasEntries || indexOfTab(AppShellController.selectedTab) >= 0)
            return
        if (!canAccessTab(AppShellController.selectedTab))
            activateDefaultTab()
    }

    function noteWindowSize() {
        if (width <= 0 || height <= 0)
            return
        const size = Qt.size(width, height)
        const previous = lastWindowSize
        lastWindowSize = size
        if (AppShellLayout.shouldRestoreChromeAfterWindowSizeChange(size, previous))
            Qt.callLater(page.restoreChromeAfterResize)
    }

    function restoreChromeAfterResize() {
        if (alive)
            AppShellController.showChrome(false)
    }

    function startAfterFirstFrame() {
        if (!alive)
            return
        AppShellController.startPostSignInWork()
        activateDefaultTab()
    }

    onWidthChanged: noteWindowSize()
    onHeightChanged: noteWindowSize()
    onEntryPositionChanged: if (entryPosition < 0) Qt.callLater(page.checkSelectedTabAccess)
    onNavEntriesChanged: Qt.callLater(page.checkSelectedTabAccess)
    Component.onCompleted: {
        noteWindowSize()
        Qt.callLater(page.startAfterFirstFrame)
    }
    Component.onDestruction: alive = false
    Keys.onBackPressed: event => {
        event.accepted = true
        page.handleBack(false)
    }

    // The whole shell stands on the page background of the current brightness.
    Rectangle {
        id: background
        anchors.fill: parent
        color: AppSurfaceColors.pageDecoration(page.isDark).color
    }

    // No entries yet: a small progress indicator alone.
    // TODO: AppPageScaffold with AppCircularProgress (16, stroke 2) once they land.
    BusyIndicator {
        objectName: "shellProgress"
        visible: !page.hasEntries
        running: visible
        anchors.centerIn: parent
        width: 16
        height: 16
        padding: 0
    }

    DashboardShell {
        id: shell
        objectName: "dashboardShell"
        visible: page.hasEntries
        anchors.fill: parent
        entries: page.navEntries
        selectedIndex: page.selectedPosition
        isDark: page.isDark
        mode: page.navigationMode
        sideStatusRail: AppShellLayout.usesSideStatusRailOf(page.windowMetrics)
        padding: page.windowMetrics.padding || ({})
        dockVisible: page.chromeHidesOnScroll ? AppShellController.chromeVisible : true
        dockAnimates: {
            AppShellController.chromeVisible
            return AppShellController.chromeAnimates()
        }
        content: tabArea
        backdrop: background
        onSelected: position => page.selectPosition(position)
    }

    Component {
        id: tabArea

        // A change between side navigation and the dock starts a fresh pager.
        Loader {
            objectName: "appShellTabArea"
            sourceComponent: page.verticalTabs ? verticalPager : horizontalPager
        }
    }

    Component {
        id: verticalPager
        AppShellTabPager {
            objectName: "appShellTabPager"
            vertical: true
            selectedIndex: page.selectedPosition
            pages: page.navEntries.map(entry => page.tabPage(entry.tabId))
        }
    }

    Component {
        id: horizontalPager
        AppShellTabPager {
            objectName: "appShellTabPager"
            vertical: false
            selectedIndex: page.selectedPosition
            pages: page.navEntries.map(entry => page.tabPage(entry.tabId))
        }
    }

    function tabPage(tabId) {
        switch (tabId) {
        case 0: return offersTab
        case 1: return ordersTab
        case 2: return configuratorTab
        case 3: return reportingTab
        case 4: return settingsTab
        }
        return emptyTab
    }

    // A tab's root page, or its placeholder until the feature provides one.
    function rootOf(tabId) {
        return tabRoots[tabId] || tabPlaceholder
    }

    function labelPlaceholder(loader, tabId, labelKey) {
        if (loader.sourceComponent === tabPlaceholder) {
            loader.item.tabId = tabId
            loader.item.labelKey = labelKey
        }
    }

    Component {
        id: tabPlaceholder
        AppShellTabPlaceholder { isDark: page.isDark }
    }

    Component { id: emptyTab; Item {} }

    Component {
        id: offersRootPage
        OffersListPage {}
    }

    Component {
        id: ordersRootPage
        OrdersPage {}
    }

    Component {
        id: reportingRootPage
        ReportingPage {}
    }

    Component {
        id: configuratorRootPage
        TankConfiguratorPage {}
    }

    Component {
        id: settingsRootPage
        SettingsPage {}
    }

    Component {
        id: offersTab
        AppShellKeepAliveTab {
            active: page.selectedTab === 0
            Loader {
                id: offersRoot
                anchors.fill: parent
                active: page.navEntries.length > 0 && page.canAccessTab(0)
                sourceComponent: page.rootOf(0)
                onLoaded: page.labelPlaceholder(offersRoot, 0, "nav_offers")
            }
        }
    }

    Component {
        id: ordersTab
        AppShellKeepAliveTab {
            active: page.selectedTab === 1
            Loader {
                id: ordersRoot
                anchors.fill: parent
                active: page.navEntries.length > 0 && page.canAccessTab(1)
                sourceComponent: page.rootOf(1)
                onLoaded: page.labelPlaceholder(ordersRoot, 1, "nav_orders")
            }
        }
    }

    Component {
        id: configuratorTab
        AppShellKeepAliveTab {
            active: page.selectedTab === 2
            AppShellPaintIsolation {
                anchors.fill: parent
                isolating: page.selectedTab !== 2
                ConfiguratorAccessGate {
                    anchors.fill: parent
                    Loader {
                        id: configuratorRoot
                        anchors.fill: parent
                        sourceComponent: page.rootOf(2)
                        onLoaded: page.labelPlaceholder(configuratorRoot, 2, "nav_configurator")
                    }
                }
            }
        }
    }

    Component {
        id: reportingTab
        AppShellKeepAliveTab {
            active: page.selectedTab === 3
            Loader {
                id: reportingRoot
                anchors.fill: parent
                active: page.navEntries.length > 0 && page.canAccessTab(3)
                sourceComponent: page.rootOf(3)
                onLoaded: page.labelPlaceholder(reportingRoot, 3, "nav_reporting")
            }
        }
    }

    Component {
        id: settingsTab
        AppShellKeepAliveTab {
            active: page.selectedTab === 4
            Loader {
                id: settingsRoot
                anchors.fill: parent
                sourceComponent: page.rootOf(4)
                onLoaded: page.labelPlaceholder(settingsRoot, 4, "nav_settings")
            }
        }
    }
}
