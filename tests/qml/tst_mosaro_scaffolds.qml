import QtQuick
import QtTest
import Quorvalin

TestCase {
    id: testCase
    name: "MosaroScaffolds"
    when: windowShown
    width: 1280
    height: 800

    Component {
        id: listPage
        MosaroPhoneTabScaffold {
            id: page
            title: "Teklifler"
            metrics: ({ width: 1280, height: 800, padding: { top: 47 } })
            scrollView: list
            accessory: Rectangle { width: 200; height: 40; color: "transparent" }

            ListView {
                id: list
                anchors.fill: parent
                topMargin: page.contentTopInset
                model: 200
                delegate: Item { width: 100; height: 40 }
            }
        }
    }

    Component {
        id: paneComponent
        MosaroMultiPaneLayout {
            width: 1280
            height: 800
            animationsEnabled: false
            primaryPane: MosaroPane { key: "list"; component: listPage }
            secondaryPane: MosaroPane {
                key: "detail"
                component: Component {
                    MosaroNestedPageHost {
                        title: "Detay"
                        metrics: ({ width: 1280, height: 800 })
                    }
                }
            }
        }
    }

    Component {
        id: tabHost
        MosaroShellTabHost {
            width: 1280
            height: 800
            tab: 0
            metrics: ({ width: 1280, height: 800 })
        }
    }

    function test_aTabRootWithAnAccessoryAssumes187UntilMeasured() {
        const page = createTemporaryObject(listPage, testCase, { width: 400, height: 800 })
        compare(page.fallbackExtent, 187)
        compare(page.inPane, false)
    }

    function test_onTheDesktopScrollingNeverHidesThePaneChrome() {
        const layout = createTemporaryObject(paneComponent, testCase)
        const page = layout.paneContent(0)
        compare(page.inPane, true)
        const list = page.scrollView
        list.contentY = 600
        list.contentY = 1200
        compare(page.paneChromeVisible, true)
        compare(AppShellController.chromeVisible, true)
        const detail = layout.paneContent(1)
        compare(detail.inPane, true)
        compare(detail.shellHiding, true)
        compare(detail.paneHiding, false)
    }

    function test_theBackButtonCallsTheBackAction() {
        let backs = 0
        const page = createTemporaryQmlObject(
            "import Quorvalin; MosaroSubScreenScaffold { width: 400; height: 600; title: 'Detay' }", testCase)
        page.backAction = () => backs += 1
        page.goBack()
        compare(backs, 1)
        compare(page.anyHiding, true)
        page.allowChromeHiding = false
        compare(page.anyHiding, false)
        verify(page.contentTopInset === 0)
    }

    function test_theTabHostFollowsTheWindowClass() {
        const host = createTemporaryObject(tabHost, testCase)
        compare(host.rootViewName, "Desktop07TekliflerComposition")
        const desktopRoot = host.rootView
        verify(desktopRoot !== null)
        host.metrics = { width: 500, height: 850 }
        compare(host.rootViewName, "OffersListPage")
        verify(host.rootView !== desktopRoot)
    }

    function test_aDesktopPaneChromeNeverHides() {
        const chrome = createTemporaryQmlObject(
            "import QtQuick; import Quorvalin; MosaroPaneAutoHideChrome { width: 400; height: 600; "
            + "metrics: ({ width: 1280, height: 800 }); bar: Rectangle { implicitHeight: 70 } }", testCase)
        tryCompare(chrome, "extent", 70)
        chrome.chromeVisible = false
        chrome.handleScroll({ depth: 1, offset: 300, maxScrollExtent: 2000, delta: -10, dragging: true })
        compare(chrome.chromeVisible, false)
        chrome.handleScroll({ offset: 300, maxScrollExtent: 2000, delta: 10, dragging: true })
        compare(chrome.chromeVisible, true)
        compare(chrome.barVisible, true)
    }

    Component {
        id: paddedPanes
        MosaroMultiPaneLayout {
            width: 1280
            height: 800
            animationsEnabled: false
            metrics: ({ width: 1280, height: 800, padding: { left: 30, right: 40 } })
            primaryPane: MosaroPane { key: "list"; component: listPage }
            secondaryPane: MosaroPane {
                key: "detail"
                component: Component {
                    MosaroNestedPageHost {
                        title: "Detay"
                        metrics: ({ width: 1280, height: 800, padding: { left: 30, right: 40 } })
                    }
                }
            }
        }
    }

    function test_eachPaneHasItsOwnGlassBarOverItsOwnContent() {
        const layout = createTemporaryObject(paneComponent, testCase)
        for (let i = 0; i < 2; ++i) {
            const host = layout.paneContent(i).chromeHost
            const bar = findChild(host, "glassBar")
            verify(bar !== null)
            compare(bar.backdrop, findChild(host, "glassContent"))
            verify(findChild(bar, "glassTint") !== null)
        }
        verify(findChild(layout.paneContent(0).chromeHost, "glassBar")
               !== findChild(layout.paneContent(1).chromeHost, "glassBar"))
        const list = layout.paneContent(0)
        tryVerify(() => list.chromeHost.measuredBarHeight !== undefined)
        compare(list.contentTopInset, list.chromeHost.extent)
    }

    function test_aPaneBarKeepsOnlyThePaddingOfTheWindowEdgeItTouches() {
        const layout = createTemporaryObject(paddedPanes, testCase)
        const leading = layout.paneContent(0).chromeHost
        const trailing = layout.paneContent(1).chromeHost
        compare(leading.leftPadding, 30)
        compare(leading.rightPadding, 0)
        compare(trailing.leftPadding, 0)
        compare(trailing.rightPadding, 40)
        compare(findChild(trailing, "glassBar").x, 0)
        compare(findChild(trailing, "glassBar").width, trailing.width - 40)
    }

    function test_aSubScreenKeepsItsContentAboveTheKeyboard() {
        const page = createTemporaryQmlObject(
            "import QtQuick; import Quorvalin; MosaroSubScreenScaffold { width: 400; height: 600; title: 'Detay'; "
            + "Item { objectName: 'probe'; anchors.fill: parent; "
            + "readonly property real lift: AppKeyboardContentLift.lift } }", testCase)
        const probe = findChild(page, "probe")
        const bottomBefore = probe.mapToItem(page, 0, probe.height).y
        page.keyboardGuard.keyboardInset = 300
        compare(probe.lift, 300)
        compare(probe.mapToItem(page, 0, probe.height).y, bottomBefore - 300)
    }

    function test_aSubScreenWithoutHidingPutsTheBarAboveTheBody() {
        const page = createTemporaryQmlObject(
            "import QtQuick; import Quorvalin; MosaroSubScreenScaffold { width: 400; height: 600; title: 'Detay'; "
            + "allowChromeHiding: false; metrics: ({ width: 400, height: 600, padding: { top: 20 } }); "
            + "Item { objectName: 'probe'; anchors.fill: parent } }", testCase)
        const host = page.chromeHost
        tryVerify(() => host.measuredBarHeight !== undefined)
        const probe = findChild(page, "probe")
        compare(probe.mapToItem(page, 0, 0).y, host.extent)
        verify(host.extent >= 20 + 44)
        compare(page.contentTopInset, 0)
    }
}
