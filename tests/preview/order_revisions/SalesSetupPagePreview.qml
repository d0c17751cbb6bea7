import QtQuick
import QtQuick.Controls
import Quorvalin
import QuorvalinPreview

// Review page for the revision sales setup page over fake numbering, a group of three orders,
// with the note error shown (reason "other" and an empty note). At phone size it fills the
// window; from 900 wide it sits as the detail pane beside a placeholder list and shell strip.
//   scripts/screenshot --page tests/preview/order_revisions/SalesSetupPagePreview.qml --size 390x844 -- dark=false
//   scripts/screenshot --page tests/preview/order_revisions/SalesSetupPagePreview.qml --size 1280x800 -- dark=true
Rectangle {
    id: root

    property bool dark: false
    property bool noteError: true
    readonly property var tokens: MosaroColorTokens.resolve(dark)
    readonly property bool asPane: width >= 900
    readonly property real chromeWidth: asPane ? AppShellLayout.chromeWidth(AppShellLayout.navigationModeOf({ width: width, height: height })) : 0
    readonly property var metrics: ({ width: width, height: height })
    readonly property real rowWidth: width - chromeWidth
    // The detail pane as the pane row would size it beside the orders list.
    readonly property real paneWidth: asPane ? MosaroMultiPaneRules.trailingColumnWidth(
                                                   2, MosaroMultiPaneRules.columnCapacity(2, true, rowWidth), rowWidth, metrics)
                                             : width
    readonly property real listWidth: asPane ? rowWidth - paneWidth : 0

    color: tokens.scaffold

    Rectangle {
        visible: root.asPane
        width: root.chromeWidth
        height: root.height
        color: root.tokens.railSurface
        border.color: root.tokens.divider
    }
    Rectangle {
        visible: root.asPane
        x: root.chromeWidth
        width: root.listWidth
        height: root.height
        color: root.tokens.scaffold
        border.color: root.tokens.divider
        Text {
            anchors.centerIn: parent
            text: "Siparişler"
            color: root.tokens.textMuted
            font.pixelSize: 13
        }
    }

    MosaroCompositionPaneScope {
        id: pane
        x: root.chromeWidth + root.listWidth
        width: root.width - x
        height: root.height

        StackView {
            id: stack
            anchors.fill: parent
            initialItem: Item {}
        }
    }

    Component {
        id: pageComponent
        OrderRevisionSalesSetupPage {}
    }

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        OrderRevisionSalesSetupPreview.reset()
        OrderRevisionSalesSetupPreview.setCostPerOrder(1843.6)
        const page = stack.push(pageComponent, {
            order: OrderRevisionSalesSetupPreview.order(),
            offer: OrderRevisionSalesSetupPreview.offer({}),
            revision: OrderRevisionSalesSetupPreview.revision({ grouped: 3 })
        }, StackView.Immediate)
        if (noteError) {
            page.pageState.reason = "other"
            showError.page = page
            showError.start()
        }
    }

    // Once the numbering has ended the way on is open and the check can run.
    Timer {
        id: showError
        property var page: null
        interval: 300
        onTriggered: page.continueToPricing()
    }
}
