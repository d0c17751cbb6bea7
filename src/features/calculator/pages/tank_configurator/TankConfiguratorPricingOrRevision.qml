import QtQuick
import Quorvalin

// The end of the configurator: the "Selling Price" section with the pricing card for users who
// may see prices, else the revision actions alone.
Column {
    id: end

    property bool isDark: false
    property bool canViewPricing: true
    property RevisionRequestContext revisionRequestContext: null
    property var navigateToBomAndCostAction: null
    property var submitRevisionRequestAction: null
    property var navigateToPriceAdjustmentAction: null

    TankConfiguratorSection {
        objectName: "sellingPriceSection"
        visible: end.canViewPricing
        width: parent.width
        isDark: end.isDark
        titleKey: "selling_price"

        MosaroConfiguratorPricingCard {
            isDark: end.isDark
            revisionRequestContext: end.revisionRequestContext
            navigateToBomAndCostAction: end.navigateToBomAndCostAction
            submitRevisionRequestAction: end.submitRevisionRequestAction
            navigateToPriceAdjustmentAction: end.navigateToPriceAdjustmentAction
        }
    }
    MosaroConfiguratorRevisionActions {
        visible: !end.canViewPricing
        width: parent.width
        isDark: end.isDark
        revisionRequestContext: end.revisionRequestContext
        submitRevisionRequestAction: end.submitRevisionRequestAction
        navigateToPriceAdjustmentAction: end.navigateToPriceAdjustmentAction
    }
}
