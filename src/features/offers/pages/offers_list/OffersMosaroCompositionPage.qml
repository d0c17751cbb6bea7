import QtQuick
import Quorvalin

// The offers tab where several panes fit: the list, the selected offer's detail, the order
// linked from it and the panes that order opens (work order, accounting, source offer), as many
// side by side as the width takes. Each pane is keyed by its record, so another record starts it
// afresh.
MosaroMultiPaneLayout {
    id: composition

    property string title

    readonly property var selected: OffersListController.selectedOffer
    readonly property var selectedSummary: OffersListController.offerSummaryOf(selected)
    readonly property bool hasSelected: selected !== undefined && selected !== null
    readonly property bool hasLinkedOrder: hasSelected && OffersListController.hasLinkedOrder
    readonly property var sourceSummary: OffersListController.offerSummaryOf(OffersListController.linkedSourceOffer)

    function linkedPane(pane) {
        switch (pane) {
        case OffersCompositionLinkedPane.WorkOrder:
            return workOrderPane
        case OffersCompositionLinkedPane.Accounting:
            return accountingPane
        case OffersCompositionLinkedPane.SourceOffer:
            return sourceSummary.id !== undefined ? sourceOfferPane : null
        }
        return null
    }

    objectName: "offersMosaroCompositionPage"
    allowThreePanes: AppShellLayout.navigationModeOf(metrics) === ShellNavigationMode.DesktopSidebar
    primaryPane: listPane
    secondaryPane: hasSelected ? detailPane : null
    tertiaryPane: hasLinkedOrder ? linkedOrderPane : null
    extraPanes: hasLinkedOrder ? OffersListController.compositionLinkedPanes.map(pane => linkedPane(pane)).filter(pane => pane !== null) : []

    MosaroPane {
        id: listPane
        typeName: "offersList"
        component: Component {
            OffersMosaroPhonePage {
                isDark: composition.isDark
                title: composition.title
                metrics: composition.metrics
                inComposition: true
            }
        }
    }

    MosaroPane {
        id: detailPane
        key: "offer-detail-" + (composition.selectedSummary.id || "")
        component: Component {
            OfferDetailPage {
                offer: composition.selected
                showLinkedOrdersAction: true
            }
        }
    }

    MosaroPane {
        id: linkedOrderPane
        key: "linked-order-" + OffersListController.linkedOrderId
        component: Component {
            OrderDetailPane {
                isDark: composition.isDark
                metrics: composition.metrics
                order: OffersListController.linkedOrder
                // The offer stands beside it already.
                allowLinkedOfferShortcut: false
                orderUpdatedAction: order => {
                    OffersListController.replaceLinkedOrder(order)
                    OrdersListController.replaceOrderValue(order)
                }
                backAction: () => OffersListController.popCompositionPane()
            }
        }
    }

    MosaroPane {
        id: workOrderPane
        key: "offer-order-work-order-" + OffersListController.linkedOrderId
        component: Component {
            OrderWorkOrderDetailPage {
                order: OffersListController.linkedOrder
                sheetData: OffersListController.linkedWorkOrderSheet
            }
        }
    }

    MosaroPane {
        id: accountingPane
        key: "offer-order-accounting-" + OffersListController.linkedOrderId
        component: Component {
            OrderAccountingDetailPage {
                order: OffersListController.linkedOrder
                financialRecord: OffersListController.linkedFinancialRecord
            }
        }
    }

    MosaroPane {
        id: sourceOfferPane
        key: "offer-source-" + (composition.sourceSummary.id || "")
        component: Component {
            OfferDetailPage {
                offer: OffersListController.linkedSourceOffer
                showLinkedOrdersAction: false
            }
        }
    }
}
