import QtQuick
import Quorvalin

// The list itself: the skeleton while loading, the cards grouped by creation date under a pull
// to refresh, or the empty state (no orders at all, or none passing the filter and the search).
Item {
    id: body

    property bool isDark: false
    property real topInset: 0
    property bool inComposition: false
    readonly property Flickable listView: list
    readonly property bool loading: OrdersListController.isLoading
    readonly property bool hasRows: OrdersListController.filteredCount > 0

    // A promise that settles when the pull refresh ends, for the refresh indicator.
    function refresh() {
        return new Promise(resolve => {
            const ended = () => {
                OrdersListController.refreshEnded.disconnect(ended)
                resolve()
            }
            OrdersListController.refreshEnded.connect(ended)
            OrdersListController.startRefresh()
        })
    }

    function tap(orderId) {
        if (body.inComposition)
            OrdersListController.selectOrderForComposition(orderId)
        else
            OrdersListController.openOrderDetailFrom(body, orderId)
    }

    OrdersMosaroListSkeleton {
        objectName: "ordersListSkeleton"
        anchors.fill: parent
        visible: body.loading
        isDark: body.isDark
        topInset: body.topInset
    }

    AppRefreshIndicator {
        objectName: "ordersRefresh"
        anchors.fill: parent
        visible: !body.loading && body.hasRows
        isDark: body.isDark
        edgeOffset: body.topInset
        refreshHandler: () => body.refresh()

        ListView {
            id: list
            objectName: "ordersList"
            anchors.fill: parent
            model: OrdersListController.rows
            topMargin: body.topInset + 16
            bottomMargin: 88
            boundsBehavior: Flickable.DragAndOvershootBounds
            clip: true
            cacheBuffer: 800
            // Scrollable even when the rows fit, for the pull to refresh.
            flickableDirection: Flickable.VerticalFlick

            delegate: Column {
                id: row

                required property int index
                required property string orderId
                required property string customerTitle
                required property string sourceOfferNumber
                required property string workOrderNumber
                required property string revisionLine
                required property string workOrderLine
                required property string volumeText
                required property string materialLabel
                required property bool isStainless
                required property bool isOfficial
                required property bool pendingRevision
                required property bool showsCreator
                required property string creatorName
                required property bool revised
                required property string statusLabel
                required property int statusVariant
                required property string priorityLabel
                required property bool isUrgent
                required property string assemblyLabel
                required property bool isSelected
                required property string groupLabel
                required property bool showsGroupLabel

                x: 16
                width: ListView.view ? ListView.view.width - 32 : 0
                bottomPadding: 8

                OrderListMosaroDateGroupLabel {
                    visible: row.showsGroupLabel
                    width: parent.width
                    isDark: body.isDark
                    isFirst: row.index === 0
                    label: row.groupLabel
                }
                OrdersMosaroListCard {
                    width: parent.width
                    isDark: body.isDark
                    orderId: row.orderId
                    customerTitle: row.customerTitle
                    sourceOfferNumber: row.sourceOfferNumber
                    workOrderNumber: row.workOrderNumber
                    revisionLine: row.revisionLine
                    workOrderLine: row.workOrderLine
                    volumeText: row.volumeText
                    materialLabel: row.materialLabel
                    isStainless: row.isStainless
                    isOfficial: row.isOfficial
                    pendingRevision: row.pendingRevision
                    showsCreator: row.showsCreator
                    creatorName: row.creatorName
                    revised: row.revised
                    statusLabel: row.statusLabel
                    statusVariant: row.statusVariant
                    priorityLabel: row.priorityLabel
                    isUrgent: row.isUrgent
                    assemblyLabel: row.assemblyLabel
                    selected: row.isSelected
                    tapAction: () => body.tap(row.orderId)
                }
            }

            remove: Transition {
                NumberAnimation { property: "opacity"; to: 0; duration: 280; easing.type: Easing.InCubic }
            }
            // A displacement interrupts an insertion: it finishes the fade too.
            displaced: Transition {
                NumberAnimation { properties: "x,y"; duration: 280; easing.type: Easing.OutCubic }
                NumberAnimation { property: "opacity"; to: 1; duration: 280; easing.type: Easing.OutCubic }
            }
        }
    }

    MosaroScrollToTopButton {
        objectName: "ordersScrollToTop"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        visible: !body.loading && body.hasRows && list.contentY - (list.originY - list.topMargin) > 128
        isDark: body.isDark
        tapAction: () => list.positionViewAtBeginning()
    }

    OrdersMosaroEmptyState {
        objectName: "ordersEmptyState"
        anchors.fill: parent
        anchors.topMargin: body.topInset
        visible: !body.loading && !body.hasRows
        isDark: body.isDark
        noOrdersAtAll: OrdersListController.orderCount === 0
    }
}
