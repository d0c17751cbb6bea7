import QtQuick
import Quorvalin

// The orders list with its header: the search field with the number of shown orders beside it,
// and the status filter below; cards grouped by creation date. In the composition a tap selects
// the order for the detail pane; otherwise it opens the order's detail page.
MosaroPhoneTabScaffold {
    id: phone

    property bool inComposition: false
    // The assembly plan card shows once its page can open.
    property bool showsAssemblyPlanCard: OrdersAssemblyPlanEntry.isShown
    readonly property bool showsCount: !OrdersListController.isLoading && OrdersListController.orderCount > 0

    objectName: "ordersMosaroPhonePage"
    scrollView: body.listView

    accessory: Column {
        x: 16
        width: phone.width - 32
        spacing: 10
        bottomPadding: 10

        Item {
            width: parent.width
            height: 44

            MosaroListSearchField {
                objectName: "ordersSearchField"
                width: parent.width - (countBox.visible ? countBox.width + 8 : 0)
                height: parent.height
                isDark: phone.isDark
                hintKey: "orders_search_hint"
                query: OrdersListController.searchQuery
                changeAction: text => OrdersListController.searchQuery = text
                clearAction: () => OrdersListController.clearSearchQuery()
            }
            MosaroListCountBox {
                id: countBox
                objectName: "ordersCountBox"
                anchors.right: parent.right
                height: parent.height
                visible: phone.showsCount
                isDark: phone.isDark
                count: OrdersListController.filteredCount
            }
        }

        Item {
            width: parent.width
            height: filter.implicitHeight

            OrdersMosaroStatusFilter {
                id: filter
                width: parent.width - (planCard.visible ? planCard.width + 8 : 0)
                isDark: phone.isDark
                selection: OrdersListController.statusFilterBits
                changeAction: bits => OrdersListController.statusFilterBits = bits
            }
            OrdersMosaroAssemblyPlanCard {
                id: planCard
                anchors.right: parent.right
                width: Math.min(implicitWidth, parent.width / 2)
                height: filter.height
                visible: phone.showsAssemblyPlanCard
                isDark: phone.isDark
                openAction: () => OrdersAssemblyPlanEntry.open(planCard)
            }
        }
    }

    OrdersMosaroListBody {
        id: body
        anchors.fill: parent
        isDark: phone.isDark
        topInset: phone.contentTopInset
        inComposition: phone.inComposition
    }
}
