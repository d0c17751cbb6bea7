import QtQuick
import QtQuick.Controls
import Quorvalin
import QuorvalinPreview

// The order detail filling the window on fixture data. `form` chooses the order:
//   "" a pending order seen by an approver; "Production" an approved order in production seen
//   by a manager, with the document and revision screens present; "Hold" an order on hold;
//   "Cancelled" an order rejected during approval; "Legacy" an order without module data;
//   "More" the manager's more-actions sheet over the order in production; "Revisions" the order in
//   production with three revisions, the last awaiting the customer; "RevisionsSettled" the same
//   with every revision settled, so that a new one may be requested.
// `scroll` moves the page's list down that far; below 0 to its end.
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
        case "Production":
        case "More": return { member: manager, state: "approved", stages: 2, screens: true }
        case "Revisions": return { member: manager, state: "approved", stages: 2, screens: true, revision: 1,
                                   revisions: ["approved", "rejected", "pendingCustomerApproval"] }
        case "RevisionsSettled": return { member: manager, state: "approved", stages: 2, screens: true, revision: 1,
                                          revisions: ["approved", "rejected", "cancelled"] }
        case "Hold": return { member: manager, state: "onHold", stages: 1 }
        case "Cancelled": return { member: manager, state: "rejected" }
        case "Legacy": return { member: manager, state: "approved", legacy: true, stages: 0, revision: 1 }
        }
        return { member: { id: "approver", approveOrders: true }, state: "pending" }
    }

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        NavigationService.navigator = stack
        const order = OrderDetailTestDriver.install(scenario())
        page = stack.push("qrc:/qt/qml/Quorvalin/features/orders/pages/order_detail/OrderDetailPage.qml",
                          { order: order, allowLinkedOfferShortcut: true }, StackView.Immediate)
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
            if (gallery.form === "More")
                gallery.page.detailState.openMoreActions()
        }
    }
}
