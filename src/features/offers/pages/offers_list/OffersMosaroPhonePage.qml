import QtQuick
import Quorvalin

// The offers list with its header: the search field with the number of shown offers beside it,
// and the period filter below; rows grouped by date. In the composition a tap selects the offer
// for the detail pane; otherwise it opens the offer's detail page.
MosaroPhoneTabScaffold {
    id: phone

    property bool inComposition: false
    readonly property bool showsCount: !OffersListController.isLoading && OffersListController.offerCount > 0

    objectName: "offersMosaroPhonePage"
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
                id: search
                objectName: "offersSearchField"
                width: parent.width - (countBox.visible ? countBox.width + 8 : 0)
                height: parent.height
                isDark: phone.isDark
                hintKey: "offers_search_hint"
                query: OffersListController.searchQuery
                changeAction: text => OffersListController.searchQuery = text
                clearAction: () => OffersListController.clearSearchQuery()
            }
            MosaroListCountBox {
                id: countBox
                objectName: "offersCountBox"
                anchors.right: parent.right
                height: parent.height
                visible: phone.showsCount
                isDark: phone.isDark
                count: OffersListController.filteredCount
            }
        }

        OffersMosaroPeriodFilter {
            objectName: "offersPeriodFilter"
            width: parent.width
            isDark: phone.isDark
            filter: OffersListController.periodFilter
            changeAction: filter => OffersListController.periodFilter = filter
        }
    }

    OffersMosaroListBody {
        id: body
        anchors.fill: parent
        isDark: phone.isDark
        topInset: phone.contentTopInset
        inComposition: phone.inComposition
    }
}
