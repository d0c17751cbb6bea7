import QtQuick
import QtQuick.Controls
import Quorvalin

// The step between a pending revision and its revision offer: the requested configuration, the
// reason with its note, who bears the operational cost of the whole group, and the way on to
// pricing. Closes with a RevisionOfferContext (finished(context)), or with nothing when the
// user goes back. The way on stays disabled while the revision offer's numbers are resolved.
MosaroNestedPageHost {
    id: page

    // QVariant<Order>, QVariant<Offer>, QVariant<OrderRevision>.
    property var order
    property var offer
    property var revision
    readonly property alias pageState: setupState
    property bool _finished: false

    signal finished(var context)

    function close(result) {
        if (_finished)
            return
        _finished = true
        setupState.markClosed()
        finished(result)
        if (page.StackView.view && page.StackView.status !== StackView.Inactive)
            page.StackView.view.pop()
    }
    function continueToPricing() {
        setupState.continueToPricing()
    }

    objectName: "orderRevisionSalesSetupPage"
    isDark: AppSettings.isDark
    title: LabelTranslation.translate("order_revision_sales_setup_title")
    metrics: ({ width: page.width, height: page.height })
    bodyInsets: ({ left: 16, right: 16 })
    scrollView: body
    backAction: () => page.close(null)

    StackView.onRemoved: page.close(null)

    OrderRevisionSalesSetupPageState {
        id: setupState
        order: page.order
        offer: page.offer
        revision: page.revision
        onFinished: context => page.close(context)
    }

    OrderRevisionSalesSetupBody {
        id: body
        objectName: "orderRevisionSalesSetupBody"
        anchors.fill: parent
        isDark: page.isDark
        topInset: page.contentTopInset
        pageState: setupState
        continueAction: () => page.continueToPricing()
    }
}
