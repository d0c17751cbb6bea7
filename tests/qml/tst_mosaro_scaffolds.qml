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
            + "metrics: ({ width: 1280, height: 800 }); bar: Rectangle { width: 400; height: 70 } }", testCase)
        compare(chrome.extent, 70)
        chrome.chromeVisible = false
        chrome.handleScroll({ depth: 1, offset: 300, maxScrollExtent: 2000, delta: -10, dragging: true })
        compare(chrome.chromeVisible, false)
        chrome.handleScroll({ offset: 300, maxScrollExtent: 2000, delta: 10, dragging: true })
        compare(chrome.chromeVisible, true)
        compare(chrome.shown, true)
    }
}
