import QtQuick
import Quorvalin

// The price adjustment page filling the window over a stand-in page state.
//   variant: "rest" (a staff member at 5 % discount, payment types), "belowCost" (a manager whose
//   manual price is under the cost), "saving" (edit mode during its save), "plain" (no payment
//   types, create mode, a staff member who may not share); scroll moves the narrow column down.
Item {
    id: gallery

    property bool dark: false
    property string variant: "rest"
    property real scroll: 0

    implicitHeight: Window.height

    PriceAdjustmentStandIn {
        id: standIn
        numberLanguage: "en"
        discountPercent: gallery.variant === "rest" ? 5 : 0
        previewExclVat: gallery.variant === "belowCost" ? 75000 : 118750
        previewInclVat: gallery.variant === "belowCost" ? 90000 : 142500
        paymentType: gallery.variant === "plain" ? "" : "Cash in advance"
        paymentTypeAdjustmentPercent: gallery.variant === "plain" ? 0 : -2
        paymentTypeBadgeText: gallery.variant === "plain" ? "" : "Payment Type Discount: 2%"
        paymentTypeBadgeIsDiscount: true
        paymentTypeOptions: gallery.variant === "plain" ? [] : [
            { label: "Cash in advance", text: "Cash in advance (-2%)", adjustmentPercent: -2, selected: true },
            { label: "30 days", text: "30 days", adjustmentPercent: 0, selected: false },
            { label: "90 days", text: "90 days (+4%)", adjustmentPercent: 4, selected: false }
        ]
        isShippingExcluded: gallery.variant === "belowCost"
        isBelowCost: gallery.variant === "belowCost"
        manualPriceText: gallery.variant === "belowCost" ? "90,000" : ""
        manualPriceEntry: gallery.variant === "belowCost" ? 90000 : 0
        manualPriceInclVat: gallery.variant === "belowCost" ? 90000 : 0
        manualHasError: gallery.variant === "belowCost"
        manualComparisonText: gallery.variant === "belowCost" ? "40.00% discount applied." : ""
        maxPercent: gallery.variant === "belowCost" ? 100 : 20
        manualMinLabel: gallery.variant === "belowCost" ? "Minimum allowed (maximum 37% discount): 94,800 TL"
                                                      : "Minimum allowed (maximum 20% discount): 120,000 TL"
        discountAmountText: gallery.variant === "saving" ? "2,500" : ""
        discountAmountInclVat: gallery.variant === "saving" ? 2500 : 0
        mode: gallery.variant === "saving" ? 1 : 0
        isSavingEditedOffer: gallery.variant === "saving"
        isManager: gallery.variant !== "plain" && gallery.variant !== "rest"
        canSharePrice: gallery.variant !== "plain" && gallery.variant !== "rest"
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
    }
    // Once the layout has its height.
    Timer {
        running: gallery.scroll > 0
        interval: 400
        onTriggered: view.layoutItem.flickable.contentY = gallery.scroll
    }
}
