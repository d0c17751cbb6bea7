import QtQuick
import Quorvalin
import QuorvalinPreview

// The offers tab filling the window over a fake list of twelve offers; `form` chooses the state
// (the GalleryOffersList<Form>.qml sections set it): "" the list, "Empty" no offers yet,
// "NoResults" a search that matches nothing, "Loading" the skeleton, "Filter" the period filter
// sheet open, "Panes" an offer selected with its linked order (three panes where the window
// allows).
Item {
    id: gallery

    property bool dark: false
    property string form: ""
    property Item page: null
    property var presentation: null

    implicitHeight: Window.height

    Component {
        id: pageComponent
        OffersListPage {}
    }

    Component {
        id: filterSheet
        OffersMosaroPeriodFilterSheet {
            isDark: gallery.dark
            currentFilter: OffersListController.periodFilter
            changeAction: filter => OffersListController.periodFilter = filter
        }
    }

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        OffersListPreviewFixtures.install(form === "Empty" ? [] : OffersListPreviewFixtures.sampleOffers(), true, form !== "Loading")
        if (form === "NoResults")
            OffersListController.searchQuery = "Bergstraße"
        page = pageComponent.createObject(gallery, { width: Qt.binding(() => gallery.width),
                                                     height: Qt.binding(() => gallery.height) })
        if (form === "Panes" || form === "Filter")
            afterShown.start()
    }

    Timer {
        id: afterShown
        // After the page has its window.
        interval: 100
        onTriggered: {
            if (gallery.form === "Filter") {
                gallery.presentation = MosaroModalPresentation.show(filterSheet, gallery.page, gallery.dark, {}, () => {})
                return
            }
            OffersListController.selectOfferForComposition("offer-2")
            OffersListPreviewFixtures.showLinkedOrder("order-7")
        }
    }
}
