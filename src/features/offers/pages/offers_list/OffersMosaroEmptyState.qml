import QtQuick
import Quorvalin

// Where the list would be when it shows nothing: no offers at all yet, or none that pass the
// filter and the search; the bottom stays 88 clear.
Item {
    id: empty

    property bool isDark: false
    property bool noOffersAtAll: true

    DashboardEmptyState {
        objectName: empty.noOffersAtAll ? "offersEmptyNoOffers" : "offersEmptyNoResults"
        anchors.fill: parent
        anchors.bottomMargin: 88
        isDark: empty.isDark
        icon: empty.noOffersAtAll ? AppIcons.navOffers : AppIcons.search
        titleKey: empty.noOffersAtAll ? "offers_empty_title" : "offers_search_no_results_title"
        messageKey: empty.noOffersAtAll ? "offers_empty_message" : "offers_search_no_results_message"
    }
}
