import QtQuick
import Quorvalin

// The list itself: the skeleton while loading, the rows grouped by date under a pull to refresh,
// or the empty state (no offers at all, or none passing the filter and the search).
Item {
    id: body

    property bool isDark: false
    property real topInset: 0
    property bool inComposition: false
    readonly property Flickable listView: list
    readonly property bool loading: OffersListController.isLoading
    readonly property bool hasRows: OffersListController.filteredCount > 0

    // A promise that settles when the pull refresh ends, for the refresh indicator.
    function refresh() {
        return new Promise(resolve => {
            const ended = () => {
                OffersListController.refreshEnded.disconnect(ended)
                resolve()
            }
            OffersListController.refreshEnded.connect(ended)
            OffersListController.startRefresh()
        })
    }

    function tap(offerId) {
        if (body.inComposition)
            OffersListController.selectOfferForComposition(offerId)
        else
            OffersListController.openOfferDetailFrom(body, offerId)
    }

    OffersMosaroListSkeleton {
        objectName: "offersListSkeleton"
        anchors.fill: parent
        visible: body.loading
        isDark: body.isDark
        topInset: body.topInset
    }

    AppRefreshIndicator {
        objectName: "offersRefresh"
        anchors.fill: parent
        visible: !body.loading && body.hasRows
        isDark: body.isDark
        edgeOffset: body.topInset
        refreshHandler: () => body.refresh()

        ListView {
            id: list
            objectName: "offersList"
            anchors.fill: parent
            model: OffersListController.rows
            topMargin: body.topInset + 16
            bottomMargin: 88
            boundsBehavior: Flickable.DragAndOvershootBounds
            clip: true
            cacheBuffer: 800
            // Scrollable even when the rows fit, for the pull to refresh.
            flickableDirection: Flickable.VerticalFlick

            delegate: Column {
                id: row

                required property var offer
                required property string offerId
                required property string customerTitle
                required property string offerNumber
                required property string currency
                required property string priceText
                required property string volumeText
                required property bool isStainless
                required property string materialLabel
                required property bool isOfficial
                required property bool isVatFree
                required property bool showsPreparedBy
                required property string preparedByName
                required property bool hasActiveOrder
                required property int badge
                required property bool isSelected
                required property string groupLabel
                required property bool showsGroupLabel
                required property string discountChip
                required property string marginChip

                x: 16
                width: ListView.view ? ListView.view.width - 32 : 0
                bottomPadding: 8

                OfferListMosaroDateGroupLabel {
                    visible: row.showsGroupLabel
                    width: parent.width
                    isDark: body.isDark
                    label: row.groupLabel
                }
                OffersMosaroListCard {
                    width: parent.width
                    isDark: body.isDark
                    offerId: row.offerId
                    customerTitle: row.customerTitle
                    offerNumber: row.offerNumber
                    currency: row.currency
                    priceText: row.priceText
                    volumeText: row.volumeText
                    isStainless: row.isStainless
                    materialLabel: row.materialLabel
                    isOfficial: row.isOfficial
                    isVatFree: row.isVatFree
                    showsPreparedBy: row.showsPreparedBy
                    preparedByName: row.preparedByName
                    hasActiveOrder: row.hasActiveOrder
                    badge: row.badge
                    selected: row.isSelected
                    discountChip: row.discountChip
                    marginChip: row.marginChip
                    tapAction: () => body.tap(row.offerId)
                }
            }

            // No add transition: the view keeps a row whose add transition has run at its old
            // place when a row above grows (a title wrapping when the pane narrows), so rows
            // overlapped.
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
        objectName: "offersScrollToTop"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        visible: !body.loading && body.hasRows && list.contentY - (list.originY - list.topMargin) > 128
        isDark: body.isDark
        tapAction: () => list.positionViewAtBeginning()
    }

    OffersMosaroEmptyState {
        objectName: "offersEmptyState"
        anchors.fill: parent
        anchors.topMargin: body.topInset
        visible: !body.loading && !body.hasRows
        isDark: body.isDark
        noOffersAtAll: OffersListController.offerCount === 0
    }
}
