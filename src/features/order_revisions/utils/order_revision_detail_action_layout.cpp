/*
 * Maps the resolved capabilities to buttons, with the revision's status deciding first which of
 * them count. The order of the push_back calls is the order within each list.
 */
#include "features/order_revisions/utils/order_revision_detail_action_layout.h"

namespace quorvalin {

OrderRevisionDetailActionLayout OrderRevisionDetailActionLayout::resolve(const OrderRevisionDetailCapabilities &caps,
                                                                         const OrderRevision &revision)
{
    using Id = OrderRevisionDetailActionId;
    OrderRevisionDetailActionLayout layout;
    // Once the revision is no longer pending, the create, approve, reject and cancel capabilities
    // are ignored and the sheet stays empty. Close is added here only.
    if (!isPendingRevisionStatus(revision.status())) {
        if (caps.canEditRevisionPricing)
            layout.primaryActions.push_back(Id::editPricing);
        layout.primaryActions.push_back(Id::close);
        return layout;
    }
    if (caps.canCreateRevisionOffer)
        layout.primaryActions.push_back(Id::createOffer);
    if (caps.canApproveRevision)
        layout.primaryActions.push_back(Id::approve);
    if (caps.canEditRevisionPricing)
        layout.primaryActions.push_back(Id::editPricing);
    if (caps.canRejectRevision)
        layout.sheetActions.push_back(Id::reject);
    if (caps.canCancelRevision)
        layout.sheetActions.push_back(Id::cancel);
    return layout;
}

} // namespace quorvalin
