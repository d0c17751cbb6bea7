import QtQuick
import Quorvalin

// The orders tab where several panes fit: the list, the selected order's detail and the panes
// the detail opens after it (work order, accounting, source offer), as many side by side as the
// width takes. Each pane is keyed by its record, so another record starts it afresh.
MosaroMultiPaneLayout {
    id: composition

    property string title

    readonly property var selected: OrdersListController.selectedOrder
    readonly property var selectedSummary: OrdersListController.recordSummaryOf(selected)
    readonly property bool hasSelected: selected !== undefined && selected !== null
    readonly property var sourceSummary: OrdersListController.recordSummaryOf(OrdersListController.linkedSourceOffer)
    // The stack, or the single-pane form when no stack is kept.
    readonly property var paneStack: {
        const stack = OrdersListController.linkedPanes
        if (stack.length > 0)
            return stack
        switch (OrdersListController.compositionMode) {
        case 1: return [1]
        case 2: return [2]
        case 3: return [3]
        }
        return OrdersListController.extendedPane !== 0 ? [OrdersListController.extendedPane] : []
    }
    readonly property var linkedPaneItems: paneStack.map(pane => paneFor(pane)).filter(pane => pane !== null)

    // OrdersDesktopExtendedPane: none 0, workOrder 1, accounting 2, sourceOffer 3.
    function paneFor(pane) {
        switch (pane) {
        case 1:
            return workOrderPane
        case 2:
            return accountingPane
        case 3:
            return sourceSummary.id !== undefined ? sourceOfferPane : null
        }
        return null
    }

    objectName: "ordersMosaroCompositionPage"
    allowThreePanes: !hasSelected || AppShellLayout.navigationModeOf(metrics) === ShellNavigationMode.DesktopSidebar
    primaryPane: listPane
    secondaryPane: hasSelected ? detailPane : null
    tertiaryPane: hasSelected && linkedPaneItems.length > 0 ? linkedPaneItems[0] : null
    extraPanes: hasSelected ? linkedPaneItems.slice(1) : []

    MosaroPane {
        id: listPane
        typeName: "ordersList"
        component: Component {
            OrdersMosaroPhonePage {
                isDark: composition.isDark
                title: composition.title
                metrics: composition.metrics
                inComposition: true
            }
        }
    }

    MosaroPane {
        id: detailPane
        key: "order-detail-" + (composition.selectedSummary.id || "")
        component: Component {
            OrderDetailPane {
                isDark: composition.isDark
                metrics: composition.metrics
                order: composition.selected
                allowLinkedOfferShortcut: true
                orderUpdatedAction: order => OrdersListController.replaceOrderValue(order)
                backAction: () => OrdersListController.popCompositionPane()
            }
        }
    }

    MosaroPane {
        id: workOrderPane
        key: "order-work-order-" + (composition.selectedSummary.id || "")
        component: Component {
            OrderWorkOrderDetailPage {
                order: composition.selected
                sheetData: OrdersListController.linkedWorkOrderSheet
            }
        }
    }

    MosaroPane {
        id: accountingPane
        key: "order-accounting-" + (composition.selectedSummary.id || "")
        component: Component {
            OrderAccountingDetailPage {
                order: composition.selected
                financialRecord: OrdersListController.linkedFinancialRecord
            }
        }
    }

    MosaroPane {
        id: sourceOfferPane
        key: "source-offer-" + (composition.sourceSummary.id || "")
        component: Component {
            OfferDetailPage {
                offer: OrdersListController.linkedSourceOffer
                showLinkedOrdersAction: false
            }
        }
    }
}
