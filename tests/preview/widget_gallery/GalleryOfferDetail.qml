import QtQuick
import QtQuick.Controls
import Quorvalin
import QuorvalinPreview

// The offer detail filling the window on fixture data. `form` chooses what lies over it:
//   "" a salesperson's offer with a pending request and three resolved ones (banner, history);
//   "More" a manager's sheet of further actions; "Picker" the linked orders picker over three
//   orders; "Delete" the first delete confirmation; "Plain" a manager's offer without requests.
// `scroll` moves the page's list down that far; below 0 to its end (the End and Middle sections).
Item {
    id: gallery

    property bool dark: false
    property string form: ""
    property real scroll: 0
    property Item page: null

    implicitHeight: Window.height

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item {}
    }

    function scenario() {
        const manager = { id: "boss", isManager: true }
        switch (form) {
        case "More": return { member: manager, orders: [] }
        case "Picker": return { member: manager, orders: ["approved", "cancelled", "approved", "approved"], offer: { quantity: 3 } }
        case "Delete": return { member: manager }
        case "Plain": return { member: manager, offer: { currency: "TL", discountPercent: 0, quantity: 1, notes: "" } }
        }
        return { member: { createQuotes: true, createOrders: true }, pending: true, history: 3 }
    }

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        NavigationService.navigator = stack
        const offer = OfferDetailTestDriver.install(scenario())
        page = stack.push("qrc:/qt/qml/Quorvalin/features/offers/pages/offer_detail/OfferDetailPage.qml",
                          { offer: offer, showLinkedOrdersAction: true }, StackView.Immediate)
        afterLoad.start()
    }

    Timer {
        id: afterLoad
        // After the loads have published and the list has its height.
        interval: 300
        onTriggered: {
            const list = gallery.page.listView
            if (gallery.scroll < 0)
                list.positionViewAtEnd()
            else if (gallery.scroll > 0)
                list.contentY = gallery.scroll - list.topMargin
            const state = gallery.page.detailState
            if (gallery.form === "More")
                state.openMoreActions()
            else if (gallery.form === "Picker")
                state.openLinkedOrders()
            else if (gallery.form === "Delete")
                state.confirmDelete()
        }
    }
}
