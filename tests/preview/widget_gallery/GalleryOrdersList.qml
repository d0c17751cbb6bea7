import QtQuick
import Quorvalin
import QuorvalinPreview

// The orders tab filling the window over a fake list of ten orders; `form` chooses the state
// (the GalleryOrdersList<Form>.qml sections set it): "" the list, "Empty" no orders yet,
// "NoResults" a search that matches nothing, "Loading" the skeleton, "Filter" the status filter
// sheet open, "Panes" an order selected with its accounting and work-order panes.
Item {
    id: gallery

    property bool dark: false
    property string form: ""
    property Item page: null
    property var presentation: null

    implicitHeight: Window.height

    Component {
        id: pageComponent
        OrdersPage {}
    }

    Component {
        id: filterSheet
        OrdersMosaroStatusFilterSheet {
            isDark: gallery.dark
            initialSelection: OrdersListController.statusFilterBits
            changeAction: bits => OrdersListController.statusFilterBits = bits
        }
    }

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        OrdersListPreviewFixtures.install(form === "Empty" ? [] : OrdersListPreviewFixtures.sampleOrders(), true, form !== "Loading")
        if (form === "NoResults")
            OrdersListController.searchQuery = "Bergstraße"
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
            OrdersListController.selectOrderForComposition("order-1")
            OrdersListPreviewFixtures.pushLinkedPane(2, true)
        }
    }
}
