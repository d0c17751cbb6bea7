import QtQuick
import QtQuick.Controls
import Quorvalin
import QuorvalinPreview

// Review page for the revision detail page over the fake workflow store, signed in as a manager.
// `variant`: placeholder, pendingOffer, pendingCustomerApproval, approved, rejected, cancelled,
// group (three orders awaiting approval), sheet (the more-actions sheet open), rejectSheet (the
// reason sheet open), cancelSheet (the cancel confirmation of a lone pending revision),
// cancelGroupSheet (that of an approved group of three), noBaseline. At
// phone size it fills the window; from 900 wide it sits as the detail pane beside a placeholder
// list and shell strip.
//   scripts/screenshot --page tests/preview/order_revisions/RevisionDetailPagePreview.qml --size 390x844 -- variant=approved
//   scripts/screenshot --page tests/preview/order_revisions/RevisionDetailPagePreview.qml --size 1280x800 -- dark=true variant=sheet
Rectangle {
    id: root

    property bool dark: false
    property string variant: "pendingCustomerApproval"
    readonly property var tokens: MosaroColorTokens.resolve(dark)
    readonly property bool asPane: width >= 900
    readonly property real chromeWidth: asPane ? AppShellLayout.chromeWidth(AppShellLayout.navigationModeOf({ width: width, height: height })) : 0
    readonly property var metrics: ({ width: width, height: height })
    readonly property real rowWidth: width - chromeWidth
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
        OrderRevisionDetailPage {}
    }

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        OrderRevisionDetailPreview.reset()
        const statuses = { placeholder: "pendingCustomerApproval", group: "pendingCustomerApproval", sheet: "pendingCustomerApproval",
                           rejectSheet: "pendingCustomerApproval", cancelSheet: "pendingCustomerApproval",
                           cancelGroupSheet: "approved", noBaseline: "pendingCustomerApproval" }
        const status = statuses[variant] || variant
        if (variant === "placeholder")
            OrderRevisionDetailPreview.holdBaseline()
        if (variant === "noBaseline")
            OrderRevisionDetailPreview.withoutBaseline()
        const page = stack.push(pageComponent, {
            order: OrderRevisionDetailPreview.order(status === "approved" ? 2 : 1),
            revision: OrderRevisionDetailPreview.revision({ status: status, offer: status !== "pendingOffer", number: 2,
                                                            grouped: variant === "group" || variant === "cancelGroupSheet" ? 3 : 1 }),
            callbacks: OrderRevisionDetailPreview.callbacks()
        }, StackView.Immediate)
        const sheetActions = { sheet: "", rejectSheet: "reject", cancelSheet: "cancel", cancelGroupSheet: "cancel" }
        if (sheetActions[variant] !== undefined) {
            OrderRevisionDetailPreview.showRealSheets()
            openSheet.page = page
            openSheet.action = sheetActions[variant]
            openSheet.start()
        }
    }

    Timer {
        id: openSheet
        property var page: null
        // Empty: the more-actions sheet; else the page's action that asks first.
        property string action: ""
        interval: 200
        onTriggered: action ? page.pageState.runAction(action) : page.pageState.showMoreActions()
    }
}
