import QtQuick
import QtQuick.Controls
import QtTest
import Quorvalin

Item {
    id: window
    width: 500
    height: 850

    Component {
        id: pageComponent
        AppPageScaffold {
            id: page
            property alias list: list
            property alias probe: probe
            property int rows: 200
            width: window.width
            height: window.height
            topBar: AppNestedPageHeader { title: "Placeholder" }
            ListView {
                id: list
                anchors.fill: parent
                topMargin: page.contentTopPadding
                bottomMargin: page.contentBottomPadding
                model: page.rows
                delegate: Rectangle { width: ListView.view.width; height: 40; color: index % 2 ? "#ddd" : "#eee" }
            }
            Item {
                id: probe
                function extent() { return AppGlassTopChromeScope.maybeExtent() }
            }
        }
    }

    Component {
        id: bottomHostComponent
        AppGlassOverlayHost {
            width: 400
            height: 600
            edge: AppGlassEdge.Bottom
            animate: false
            bar: Item { implicitHeight: 64 }
            Rectangle { anchors.fill: parent; color: "#eee" }
        }
    }

    Item {
        id: outsideProbe
        function extent() { return AppGlassTopChromeScope.maybeExtent() }
    }

    Component {
        id: guardsComponent
        AppScaffoldKeyboardGuard {
            id: outer
            property alias inner: inner
            property alias probe: probe
            width: 200
            height: 400
            keyboardInset: 300
            AppScaffoldKeyboardGuard {
                id: inner
                anchors.fill: parent
                Item { id: probe; readonly property real lift: AppKeyboardContentLift.lift }
            }
        }
    }

    Component {
        id: stackComponent
        StackView {
            width: 400
            height: 300
            initialItem: Item {}
        }
    }

    Component {
        id: headerPage
        Item {
            property alias header: header
            AppNestedPageHeader { id: header; width: 400; title: "Ayrıntı"; showsBack: true }
        }
    }

    TestCase {
        name: "AppPageScaffold"
        when: windowShown

        function init() {
            AppSettings.autoHideChromeOnScroll = true
            AppShellController.showChrome(false)
        }

        function makePage(rows) {
            const page = createTemporaryObject(pageComponent, window, { rows: rows })
            verify(page)
            // The bar is measured after its first frame.
            tryCompare(page.chromeHost, "measuredBarHeight", 56)
            return page
        }

        // Scrolls in steps of 10 (an update with delta 10 each), as a fling would.
        function scrollBy(list, distance) {
            const step = distance > 0 ? 10 : -10
            for (let moved = 0; Math.abs(moved) < Math.abs(distance); moved += step)
                list.contentY += step
        }

        function test_contentStartsBelowTheBarAndScrollsUnderIt() {
            const page = makePage(200)
            compare(page.contentTopPadding, 56)
            compare(page.chromeHost.extent, 56)
            compare(page.list.contentY, -56)
            const bar = findChild(page, "glassBar")
            compare(bar.y, 0)
            compare(bar.height, 56)
            compare(bar.width, 500)
            // Rows pass under the bar: the first one lies beneath it after a short scroll.
            page.list.contentY = -20
            const firstRow = page.list.itemAtIndex(0)
            verify(firstRow.mapToItem(page, 0, 0).y < bar.height)
        }

        function test_bodyLearnsTheBarsExtentAndOthersNone() {
            const page = makePage(200)
            compare(page.probe.extent(), 56)
            compare(outsideProbe.extent(), undefined)
        }

        function test_bottomBarInsetFollowsTheBarAndTallPaddingGetsAFill() {
            const host = createTemporaryObject(bottomHostComponent, window, { bottomPadding: 39 })
            tryCompare(host, "measuredBarHeight", 64)
            compare(host.contentBottomInset, 64)
            const bar = findChild(host, "glassBar")
            compare(bar.y, 600 - 64)
            verify(!findChild(host, "navigationFill").visible)
            host.bottomPadding = 40
            verify(findChild(host, "navigationFill").visible)
            compare(findChild(host, "navigationFill").height, 40)
            host.barVisible = false
            tryCompare(host, "contentBottomInset", 40)
            compare(bar.y, 600)
            // The content's bottom padding is not published as a top chrome extent.
            compare(AppGlassOverlayGeometry.topChromeExtentOf(host.chromeContent.children[0]), undefined)
        }

        function test_layoutModePutsContentBelowTheBar() {
            const page = makePage(200)
            page.insetMode = AppGlassInsetMode.Layout
            compare(page.contentTopPadding, 0)
            compare(findChild(page, "glassContent").y, 56)
        }

        function test_barHidesScrollingDownAndReturnsScrollingUp() {
            const page = makePage(200)
            page.hidingSupported = true
            scrollBy(page.list, 40)
            // Before the bar's extent is scrolled past it stays.
            verify(AppShellController.chromeVisible)
            scrollBy(page.list, 100)
            verify(!AppShellController.chromeVisible)
            const bar = findChild(page, "glassBar")
            tryCompare(bar, "y", -56)
            verify(!bar.enabled)
            // The content keeps its inset while the bar is away.
            compare(page.contentTopPadding, 56)
            scrollBy(page.list, -20)
            verify(AppShellController.chromeVisible)
            tryCompare(bar, "y", 0)
            verify(bar.enabled)
        }

        function test_showWithoutAnimationJumpsBack() {
            const page = makePage(200)
            page.hidingSupported = true
            scrollBy(page.list, 200)
            const bar = findChild(page, "glassBar")
            tryCompare(bar, "y", -56)
            AppShellController.showChrome(false)
            wait(0)
            compare(bar.y, 0)
            verify(bar.enabled)
        }

        function test_smallStepsAndShortContentKeepTheBar() {
            const page = makePage(200)
            page.hidingSupported = true
            scrollBy(page.list, 100)
            verify(!AppShellController.chromeVisible)
            // A step of 3 upward changes nothing.
            page.list.contentY -= 3
            verify(!AppShellController.chromeVisible)

            AppShellController.showChrome(false)
            // 20 rows of 40 over 850: the content is too short to hide the bar.
            const shortPage = makePage(24)
            shortPage.hidingSupported = true
            scrollBy(shortPage.list, 100)
            verify(AppShellController.chromeVisible)
        }

        function test_desktopNeverHidesAndEveryScrollShows() {
            const page = makePage(200)
            compare(page.hidingSupported, false)
            AppShellController.hideChrome()
            scrollBy(page.list, 200)
            verify(AppShellController.chromeVisible)
            compare(findChild(page, "glassBar").y, 0)
        }

        function test_settingOffKeepsTheBar() {
            const page = makePage(200)
            page.hidingSupported = true
            AppSettings.autoHideChromeOnScroll = false
            scrollBy(page.list, 200)
            verify(AppShellController.chromeVisible)
        }

        function test_pageRemovedWhileHiddenLeavesTheChromeShown() {
            const page = makePage(200)
            page.hidingSupported = true
            scrollBy(page.list, 200)
            verify(!AppShellController.chromeVisible)
            page.destroy()
            tryCompare(AppShellController, "chromeVisible", true)
            verify(!AppShellController.chromeAnimates())
        }

        function test_nestedKeyboardGuardPassesTheOuterLiftOn() {
            const guards = createTemporaryObject(guardsComponent, window)
            compare(findChild(guards, "keyboardLift").height, 100)
            compare(guards.inner.keyboardInset, 0)
            compare(guards.probe.lift, 300)
            compare(guards.inner.height, 100)
            guards.keyboardInset = 0
            compare(guards.probe.lift, 0)
        }

        function test_headerBackPopsTheStackAndShiftsTheTitle() {
            const stack = createTemporaryObject(stackComponent, window)
            const page = stack.push(headerPage)
            tryCompare(stack, "busy", false)
            compare(stack.depth, 2)
            const title = findChild(page.header, "headerTitle")
            compare(title.mapToItem(page.header, 0, 0).x, 8 + 40 + 16 - 12)
            // Clear of the back button, not touching its arrow.
            const back = findChild(page.header, "headerBack")
            verify(title.mapToItem(page.header, 0, 0).x >= back.mapToItem(page.header, back.width, 0).x + 4)
            mouseClick(findChild(page.header, "headerBack"))
            tryCompare(stack, "depth", 1)

        }

        function test_headerWithoutBackKeepsTheTitleInPlace() {
            const page = createTemporaryObject(headerPage, window)
            page.header.showsBack = false
            verify(!findChild(page.header, "headerBack").visible)
            const title = findChild(page.header, "headerTitle")
            // The kit places a title without leading actions 8 after the 8 margin.
            tryVerify(() => title.mapToItem(page.header, 0, 0).x === 16)
        }
    }
}
