import QtQuick
import Quorvalin

// Where the list would be when it shows nothing: no orders at all yet, or none that pass the
// filter and the search; the bottom stays 88 clear.
Item {
    id: empty

    property bool isDark: false
    property bool noOrdersAtAll: true

    DashboardEmptyState {
        objectName: empty.noOrdersAtAll ? "ordersEmptyNoOrders" : "ordersEmptyNoResults"
        anchors.fill: parent
        anchors.margins: 32
        anchors.bottomMargin: 32 + 88
        isDark: empty.isDark
        icon: empty.noOrdersAtAll ? AppIcons.navOrders : AppIcons.search
        titleKey: empty.noOrdersAtAll ? "orders_empty_title" : "orders_search_no_results_title"
        messageKey: empty.noOrdersAtAll ? "orders_empty_message" : "orders_search_no_results_message"
    }
}
