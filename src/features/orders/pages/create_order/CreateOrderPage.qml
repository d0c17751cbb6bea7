import QtQuick
import QtQuick.Controls
import Quorvalin

// Turns an offer into production orders: the offer's customer and tank, the contact person and
// phone when the offer lacks them, the priority and the special notes. Closes with the first
// created order (finished(order)), or with nothing when the user goes back. While a submission
// runs every control is disabled and back is blocked; while the offer's orders load a skeleton
// stands in for the form.
MosaroNestedPageHost {
    id: page

    // A QVariant<Offer>.
    property var offer
    readonly property alias pageState: orderState
    property bool _finished: false

    signal finished(var order)

    function close(result) {
        if (_finished)
            return
        _finished = true
        orderState.markClosed()
        finished(result)
        if (page.StackView.view && page.StackView.status !== StackView.Inactive)
            page.StackView.view.pop()
    }
    function submit() {
        if (orderState.inputBlocked || !orderState.canSubmit)
            return
        orderState.submit(body.shakeTarget)
    }

    objectName: "createOrderPage"
    isDark: AppSettings.isDark
    title: LabelTranslation.translate("order_create_title").replace("{number}", orderState.offerNumber)
    metrics: ({ width: page.width, height: page.height })
    bodyInsets: ({ left: 16, right: 16 })
    scrollView: orderState.ordersLoading ? skeleton : body
    backAction: () => {
        if (!orderState.isSubmitting)
            page.close(null)
    }

    StackView.onRemoved: page.close(null)

    CreateOrderPageState {
        id: orderState
        offer: page.offer
        onFinished: order => page.close(order)
    }

    CreateOrderPageSkeleton {
        id: skeleton
        objectName: "createOrderPageSkeleton"
        anchors.fill: parent
        visible: orderState.ordersLoading
        isDark: page.isDark
        topInset: page.contentTopInset
    }

    CreateOrderPageBody {
        id: body
        objectName: "createOrderPageBody"
        anchors.fill: parent
        visible: !orderState.ordersLoading
        isDark: page.isDark
        topInset: page.contentTopInset
        pageState: orderState
        submitAction: () => page.submit()
    }
}
