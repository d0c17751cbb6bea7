import QtQuick
import QtQuick.Controls
import Quorvalin

// Prices the configured tank for one customer: a new offer (no context), an offer's pricing
// (editOfferContext) or an order revision's offer (revisionOfferContext). In edit and revision
// modes the page closes with the saved offer (finished(offer)); going back gives nothing.
Item {
    id: pricePage

    // A QVariant of EditOfferContext, or undefined.
    property var editOfferContext
    // A QVariant of RevisionOfferContext, or undefined.
    property var revisionOfferContext
    readonly property alias controller: pageController
    property bool _finished: false

    signal finished(var offer)

    function close(offer) {
        if (_finished)
            return
        _finished = true
        finished(offer)
        const stack = pricePage.StackView.view
        if (stack && stack.currentItem === pricePage)
            stack.pop()
    }
    function goBack() {
        const stack = pricePage.StackView.view
        if (stack && stack.currentItem === pricePage)
            stack.pop()
    }

    objectName: "priceAdjustmentPage"

    StackView.onRemoved: {
        pageController.markPageRemoved()
        close(null)
    }

    PriceAdjustmentController {
        id: pageController
        editOfferContext: pricePage.editOfferContext
        revisionOfferContext: pricePage.revisionOfferContext
        onCloseRequested: offer => pricePage.close(offer)
    }

    PriceAdjustmentPageView {
        anchors.fill: parent
        controller: pageController
        page: pricePage
        isDark: AppSettings.isDark
        backAction: () => pricePage.goBack()
    }
}
