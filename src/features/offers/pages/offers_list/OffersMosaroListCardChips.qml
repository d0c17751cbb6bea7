import QtQuick
import Quorvalin

// The chips of an offer card, each only when it applies: the discount, the discount request's
// outcome, the extra margin and "VAT Excluded"; wrapping, 6 apart.
Flow {
    id: chips

    property bool isDark: false
    property bool selected: false
    // A DiscountRequestListBadgeStatus, or -1: accepted 1 and rejected 2 show here.
    property int badge: -1
    property string discountChip
    property string marginChip
    property bool isVatFree: false

    spacing: 6

    MosaroAttributeChip {
        objectName: "discountChip"
        visible: chips.discountChip !== ""
        isDark: chips.isDark
        onSelectedRow: chips.selected
        label: chips.discountChip
        variant: MosaroAttributeChipVariant.Amber
    }
    MosaroAttributeChip {
        objectName: "requestOutcomeChip"
        visible: chips.badge === 1 || chips.badge === 2
        isDark: chips.isDark
        onSelectedRow: chips.selected
        label: LabelTranslation.translate(chips.badge === 1 ? "discount_request_accepted_badge" : "discount_request_rejected_badge")
        variant: chips.badge === 1 ? MosaroAttributeChipVariant.Green : MosaroAttributeChipVariant.Red
    }
    MosaroAttributeChip {
        objectName: "marginChip"
        visible: chips.marginChip !== ""
        isDark: chips.isDark
        onSelectedRow: chips.selected
        label: chips.marginChip
        variant: MosaroAttributeChipVariant.Accent
    }
    MosaroAttributeChip {
        objectName: "vatExcludedChip"
        visible: chips.isVatFree
        isDark: chips.isDark
        onSelectedRow: chips.selected
        label: LabelTranslation.translate("create_offer_vat_excluded")
        variant: MosaroAttributeChipVariant.Neutral
    }
}
