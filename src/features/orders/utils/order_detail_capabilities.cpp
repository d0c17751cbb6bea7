/*
 * Collects the answers of the separate policies into one plain set of flags for an order and a
 * user. The resolve step asks each policy once and derives a few flags from others already set, so
 * some of its assignments depend on their order. The limitedTo step then takes such a set and
 * switches off the actions whose screens are not available. Neither step keeps state, so equal
 * inputs can be compared by their resulting values.
 */
#include "features/orders/utils/order_detail_capabilities.h"

#include "common/utils/order_production_stage_resolver.h"
#include "features/offers/utils/offer_delete_policy.h"
#include "features/offers/utils/order_revision_policy.h"
#include "features/offers/utils/order_visibility.h"
#include "features/offers/utils/record_access_policy.h"
#include "features/orders/models/order_status.h"
#include "features/orders/utils/financial_record_visibility_policy.h"
#include "features/orders/utils/order_approval_policy.h"
#include "features/orders/utils/order_cancel_policy.h"
#include "features/orders/utils/order_contact_edit_policy.h"
#include "features/orders/utils/order_hold_policy.h"
#include "features/orders/utils/order_linked_offer_policy.h"
#include "features/orders/utils/order_logistics_policy.h"
#include "features/orders/utils/order_production_stage_policy.h"

namespace quorvalin {

namespace {

// The workshop document exists for approved orders with a number that the user may see.
bool canGenerateWorkshopPdf(const Order &order, const std::optional<AppUser> &user)
{
    // The user is tested first because the last condition dereferences it.
    return user && order.status() == OrderStatus::approved && order.workOrderNumber().has_value()
           && OrderVisibility::canViewOrder(order, *user);
}

// One of the three rights is enough once a pending revision exists. The pricing right depends on
// the user alone, so without the first check it could open a revision that is not there.
bool mayOpenPendingRevision(const std::optional<OrderRevision> &pending, const std::optional<AppUser> &user)
{
    if (!pending)
        return false;
    return OrderRevisionPolicy::canCreateRevisionOffer(*pending, user) || OrderRevisionPolicy::canApproveRevision(*pending, user)
           || OrderRevisionPolicy::canViewRevisionPricing(user);
}

} // namespace

OrderDetailCapabilities OrderDetailCapabilities::resolve(const std::optional<FinancialRecord> &financialRecord,
                                                         const std::optional<Offer> &offer, const Order &order,
                                                         const std::optional<OrderRevision> &pendingRevision,
                                                         const std::optional<AppUser> &user)
{
    // Every flag starts as false and the stage label as empty, so whatever is not set below stays
    // denied.
    OrderDetailCapabilities caps;
    caps.canViewLinkedOffer = user && OrderLinkedOfferPolicy::canViewLinkedOffer(offer, order, user);
    caps.canCancelOrder = OrderCancelPolicy::canCancelOrder(order, user);
    caps.canReactivateOrder = OrderCancelPolicy::canReactivateOrder(order, user);
    caps.canSetHold = OrderHoldPolicy::canSetHoldOnDetail(order, user);
    caps.canClearHold = OrderHoldPolicy::canClearHold(order, user);
    caps.canApproveOrder = user && OrderApprovalPolicy::canApproveOrder(order, user);
    // Rejecting has no rule of its own: it copies the approval result and must therefore stay
    // after that assignment.
    caps.canRejectOrder = caps.canApproveOrder;
    // Deleting depends on the user only; the order's status plays no part in this flag.
    caps.canDeleteOrder = OfferDeletePolicy::canDeleteRecords(user);
    caps.canManageRecordAccess = user && RecordAccessPolicy::canManageOrderAccess(order, *user);
    caps.canEditCustomerInfo = OrderContactEditPolicy::canEditOrderCustomerInfo(offer, order, user);
    caps.canSetAssemblyDate = OrderLogisticsPolicy::canSetAssemblyDate(order, user);
    caps.canClearAssemblyDate = OrderLogisticsPolicy::canClearAssemblyDate(order, user);
    caps.showAssemblySection = OrderLogisticsPolicy::shouldShowAssemblySection(order, user);
    caps.canOpenWorkOrder = canGenerateWorkshopPdf(order, user);
    // Needs a financial record at hand as well as the right to see it, so the action stays off
    // while no record is given.
    caps.canOpenAccountingDetail = financialRecord.has_value() && FinancialRecordVisibilityPolicy::canViewFinancialRecordForOrder(order, user);
    caps.canRequestRevision = OrderRevisionPolicy::canRequestRevision(order, user, pendingRevision);
    caps.canOpenPendingRevision = mayOpenPendingRevision(pendingRevision, user);
    // The label is filled only if the user may complete a stage and one remains; an empty label
    // therefore means there is no stage to offer, for either reason.
    if (OrderProductionStagePolicy::canCompleteNextStage(order, user) && OrderProductionStageResolver::hasRemainingStages(order))
        caps.nextStageLabel = OrderProductionStageResolver::nextStageLabel(order);
    // Starts equal to the work-order flag, which must already be set; the two can part only in
    // limitedTo, where each has its own screen.
    caps.canOpenWorkOrderPdf = caps.canOpenWorkOrder;
    return caps;
}

// Works on its own copy and can only turn flags off, never on. With canOpenWorkOrder and
// canOpenWorkOrderPdf both true, workOrderDetail true and workOrderPdf false, the work order stays
// open to the user and the PDF does not. Flags not named here, such as canCancelOrder, pass
// through unchanged.
OrderDetailCapabilities OrderDetailCapabilities::limitedTo(OrderDetailCapabilities capabilities, const OrderDetailScreenAvailability &screens)
{
    capabilities.canOpenWorkOrder = capabilities.canOpenWorkOrder && screens.workOrderDetail;
    capabilities.canOpenWorkOrderPdf = capabilities.canOpenWorkOrderPdf && screens.workOrderPdf;
    capabilities.canOpenAccountingDetail = capabilities.canOpenAccountingDetail && screens.accountingDetail;
    capabilities.canRequestRevision = capabilities.canRequestRevision && screens.revisionRequest;
    capabilities.canOpenPendingRevision = capabilities.canOpenPendingRevision && screens.pendingRevision;
    return capabilities;
}

} // namespace quorvalin
