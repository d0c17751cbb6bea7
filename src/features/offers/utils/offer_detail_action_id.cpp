/*
 * Maps each action to the text name used outside C++, and builds the diagnostic form from that
 * same name so the two stay in step.
 */
#include "features/offers/utils/offer_detail_action_id.h"

namespace quorvalin::OfferDetailActionIdNames {

QString name(OfferDetailActionId id)
{
    // Leaving out a default lets compilers warn when a new action has no case here.
    switch (id) {
    case OfferDetailActionId::ViewPdf:
        return QStringLiteral("viewPdf");
    case OfferDetailActionId::ViewLinkedOrders:
        return QStringLiteral("viewLinkedOrders");
    case OfferDetailActionId::EditPricing:
        return QStringLiteral("editPricing");
    case OfferDetailActionId::EditCustomerInfo:
        return QStringLiteral("editCustomerInfo");
    case OfferDetailActionId::RequestDiscount:
        return QStringLiteral("requestDiscount");
    case OfferDetailActionId::CreateOrder:
        return QStringLiteral("createOrder");
    case OfferDetailActionId::RecordAccess:
        return QStringLiteral("recordAccess");
    case OfferDetailActionId::Delete:
        return QStringLiteral("delete");
    }
    // Reached only by a value outside the enumerators, such as a cast integer; debugText then ends
    // at the dot.
    return {};
}

QString debugText(OfferDetailActionId id)
{
    return QStringLiteral("OfferDetailActionId.") + name(id);
}

} // namespace quorvalin::OfferDetailActionIdNames
