/*
 * Sorts the allowed actions of an order into three lists, using nothing but the capability flags
 * and two facts about the linked offer. Each list is filled from top to bottom, so the order of
 * the addIf calls is the order of the ids in it. The flags are taken as they come, which means any
 * narrowing, such as OrderDetailCapabilities::limitedTo, has to happen before this call.
 */
#include "features/orders/utils/order_detail_action_layout.h"

namespace quorvalin {

OrderDetailActionLayout OrderDetailActionLayout::resolve(const OrderDetailCapabilities &caps, bool linkedOfferLoaded,
                                                         bool allowLinkedOfferShortcut)
{
    OrderDetailActionLayout layout;
    const auto addIf = [](std::vector<OrderDetailActionId> &list, bool condition, OrderDetailActionId id) {
        if (condition)
            list.push_back(id);
    };
    // Permission alone is not enough here: with canViewLinkedOffer true but the offer not loaded,
    // the shortcut is left out.
    addIf(layout.shortcuts, allowLinkedOfferShortcut && caps.canViewLinkedOffer && linkedOfferLoaded, OrderDetailActionId::ViewLinkedOffer);
    addIf(layout.shortcuts, caps.canOpenWorkOrder, OrderDetailActionId::WorkOrder);
    addIf(layout.shortcuts, caps.canOpenAccountingDetail, OrderDetailActionId::Accounting);

    // Approve goes here while Reject goes to the sheet, so a user who may do both finds them in
    // different groups.
    addIf(layout.priorityActions, caps.canApproveOrder, OrderDetailActionId::Approve);
    addIf(layout.priorityActions, caps.canOpenPendingRevision, OrderDetailActionId::OpenPendingRevision);
    addIf(layout.priorityActions, caps.canReactivateOrder, OrderDetailActionId::Reactivate);
    addIf(layout.priorityActions, caps.canClearHold, OrderDetailActionId::ClearHold);
    addIf(layout.priorityActions, caps.canRequestRevision, OrderDetailActionId::RequestRevision);

    addIf(layout.sheetActions, caps.canManageRecordAccess, OrderDetailActionId::RecordAccess);
    addIf(layout.sheetActions, caps.canEditCustomerInfo, OrderDetailActionId::EditCustomerInfo);
    addIf(layout.sheetActions, caps.canRejectOrder, OrderDetailActionId::Reject);
    addIf(layout.sheetActions, caps.canSetHold, OrderDetailActionId::SetHold);
    addIf(layout.sheetActions, caps.canCancelOrder, OrderDetailActionId::Cancel);
    addIf(layout.sheetActions, caps.canDeleteOrder, OrderDetailActionId::Delete);
    return layout;
}

} // namespace quorvalin
