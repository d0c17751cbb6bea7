/*
 * Sorts the allowed actions into the three areas of the screen, from capabilities already decided
 * elsewhere. resolve fills the top shortcuts, then picks one primary action, then puts what
 * remains in the sheet, so the primary choice must be made before the sheet is built. The order of
 * insertion is the order in each list, and names keeps it.
 */
#include "features/offers/utils/offer_detail_action_layout.h"

#include <optional>

namespace quorvalin {

OfferDetailActionLayout OfferDetailActionLayout::resolve(const OfferDetailCapabilities &caps, bool showPdf,
                                                         bool showLinkedOrders)
{
    OfferDetailActionLayout layout;
    if (showPdf)
        layout.topActions.push_back(OfferDetailActionId::ViewPdf);
    if (showLinkedOrders && caps.hasActiveLinkedOrder)
        layout.topActions.push_back(OfferDetailActionId::ViewLinkedOrders);

    // The first match wins. With pricing and discount both allowed but no order creation, pricing
    // becomes primary and the discount request moves to the sheet.
    std::optional<OfferDetailActionId> primary;
    // Creating orders stays the primary action while a pending request defers it.
    if (caps.canCreateOrder)
        primary = OfferDetailActionId::CreateOrder;
    else if (caps.canEditPricing)
        primary = OfferDetailActionId::EditPricing;
    else if (caps.canRequestDiscount)
        primary = OfferDetailActionId::RequestDiscount;
    if (primary)
        layout.primaryActions.push_back(*primary);

    if (caps.canManageRecordAccess)
        layout.sheetActions.push_back(OfferDetailActionId::RecordAccess);
    if (caps.canEditCustomerInfo)
        layout.sheetActions.push_back(OfferDetailActionId::EditCustomerInfo);
    // The comparison keeps an action from appearing twice. Order creation needs no such line,
    // because it is primary whenever it is allowed.
    if (caps.canEditPricing && primary != OfferDetailActionId::EditPricing)
        layout.sheetActions.push_back(OfferDetailActionId::EditPricing);
    if (caps.canRequestDiscount && primary != OfferDetailActionId::RequestDiscount)
        layout.sheetActions.push_back(OfferDetailActionId::RequestDiscount);
    // Deletion is added last and is never a candidate for primary, even when it is the only action
    // allowed.
    if (caps.canDelete)
        layout.sheetActions.push_back(OfferDetailActionId::Delete);
    return layout;
}

QStringList OfferDetailActionLayout::names(const std::vector<OfferDetailActionId> &ids)
{
    QStringList result;
    for (OfferDetailActionId id : ids)
        result.append(OfferDetailActionIdNames::name(id));
    return result;
}

} // namespace quorvalin
