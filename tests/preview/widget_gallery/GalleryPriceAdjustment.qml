import QtQuick
import Quorvalin

// The price adjustment page filling the window over a stand-in page state.
//   state: "rest" (a staff member at 5 % discount, payment types), "belowCost" (a manager whose
//   manual price is under the cost), "saving" (edit mode during its save), "plain" (no payment
//   types, create mode, a staff member who may not share); scroll moves the narrow column down.
Item {
    id: gallery

    property bool dark: false
    property string state: "rest"
    property real scroll: 0

    implicitHeight: Window.height

    PriceAdjustmentStandIn {
        id: standIn
        numberLanguage: "en"
        discountPercent: gallery.state === "rest" ? 5 : 0
        previewExclVat: gallery.state === "belowCost" ? 75000 : 118750
        previewInclVat: gallery.state === "belowCost" ? 90000 : 142500
        paymentType: gallery.state === "plain" ? "" : "Cash in advance"
        paymentTypeAdjustmentPercent: gallery.state === "plain" ? 0 : -2
        paymentTypeBadgeText: gallery.state === "plain" ? "" : "Payment Type Discount: 2%"
        paymentTypeBadgeIsDiscount: true
        paymentTypeOptions: gallery.state === "plain" ? [] : [
            { label: "Cash in advance", text: "Cash in advance (-2%)", adjustmentPercent: -2, selected: true },
            { label: "30 days", text: "30 days", adjustmentPercent: 0, selected: false },
            { label: "90 days", text: "90 days (+4%)", adjustmentPercent: 4, selected: false }
        ]
        isShippingExcluded: gallery.state === "belowCost"
        isBelowCost: gallery.state === "belowCost"
        manualPriceText: gallery.state === "belowCost" ? "90,000" : ""
        manualPriceEntry: gallery.state === "belowCost" ? 90000 : 0
        manualPriceInclVat: gallery.state === "belowCost" ? 90000 : 0
        manualHasError: gallery.state === "belowCost"
        manualComparisonText: gallery.state === "belowCost" ? "40.00% discount applied." : ""
        maxPercent: gallery.state === "belowCost" ? 100 : 20
        manualMinLabel: gallery.state === "belowCost" ? "Minimum allowed (maximum 37% discount): 94,800 TL"
                                                      : "Minimum allowed (maximum 20% discount): 120,000 TL"
        discountAmountText: gallery.state === "saving" ? "2,500" : ""
        discountAmountInclVat: gallery.state === "saving" ? 2500 : 0
        mode: gallery.state === "saving" ? 1 : 0
        isSavingEditedOffer: gallery.state === "saving"
        isManager: gallery.state !== "plain" && gallery.state !== "rest"
        canSharePrice: gallery.state !== "plain" && gallery.state !== "rest"
    }

    PriceAdjustmentPageView {
        id: view
        anchors.fill: parent
        isDark: gallery.dark
        controller: standIn
        backAction: () => {}
    }

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        if (scroll > 0)
            Qt.callLater(() => { if (view.layoutItem && view.layoutItem.flickable) view.layoutItem.flickable.contentY = gallery.scroll })
    }
}
