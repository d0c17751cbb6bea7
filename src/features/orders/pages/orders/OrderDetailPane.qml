import QtQuick
import Quorvalin

// An order's detail page as a pane of a composition, loaded by its address so that the list
// does not depend on the page's own files; until that page is part of the build, a placeholder
// with the order's title and the composition's back stands in.
Item {
    id: pane

    property bool isDark: false
    property var metrics: ({})
    property var order: null
    property bool allowLinkedOfferShortcut: true
    // Receives every saved copy of the order.
    property var orderUpdatedAction: null
    property var backAction: null

    readonly property string detailPageUrl: "qrc:/qt/qml/Quorvalin/features/orders/pages/order_detail/OrderDetailPage.qml"
    readonly property bool pageAvailable: OrdersListController.pageAvailable(detailPageUrl)
    readonly property var summary: OrdersListController.recordSummaryOf(order)

    objectName: "orderDetailPane"

    Loader {
        id: loader
        anchors.fill: parent
        Component.onCompleted: {
            if (pane.pageAvailable)
                loader.setSource(pane.detailPageUrl, {
                    order: pane.order,
                    allowLinkedOfferShortcut: pane.allowLinkedOfferShortcut,
                    inComposition: true
                })
            else
                loader.sourceComponent = placeholder
        }
    }

    // The pane follows the list's copy of the order.
    Binding {
        target: pane.pageAvailable && loader.status === Loader.Ready ? loader.item : null
        property: "order"
        value: pane.order
        when: pane.order !== null && pane.order !== undefined
    }

    Connections {
        target: pane.pageAvailable ? loader.item : null
        ignoreUnknownSignals: true
        function onOrderUpdated(order) {
            if (typeof pane.orderUpdatedAction === "function")
                pane.orderUpdatedAction(order)
        }
    }

    Component {
        id: placeholder
        OrdersCompositionPanePlaceholder {
            isDark: pane.isDark
            metrics: pane.metrics
            title: pane.summary.customerTitle || ""
            subtitleText: pane.summary.id || ""
            backAction: pane.backAction
        }
    }
}
