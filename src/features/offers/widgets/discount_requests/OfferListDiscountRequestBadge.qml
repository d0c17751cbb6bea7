import QtQuick
import Quorvalin

// The discount-request status chip of an offer: pending, accepted or rejected (the int of
// DiscountRequestListBadgeStatus), in its status colours.
DashboardListRowChip {
    id: root

    property bool isDark: false
    property int status: 0

    objectName: "offerListDiscountRequestBadge"
    label: LabelTranslation.translate(OfferListDiscountRequestBadgeStyle.labelKey(status))
    fillColor: OfferListDiscountRequestBadgeStyle.background(isDark, status)
    textColor: OfferListDiscountRequestBadgeStyle.text(isDark, status)
    fontWeight: Font.Medium
}
