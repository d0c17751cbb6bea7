/*
 * Computes the order as it stood before its active revision. The reverted revision's production
 * run is dropped, the run to return to is chosen from what is left, and the commercial terms come
 * from the baseline offer through the apply service. Everything is gathered in one set of
 * replacements and clear flags and applied in a single copy, so the order passed in stays
 * unchanged.
 */
#include "features/order_revisions/services/order_revision_revert_service.h"

#include "features/order_revisions/services/order_revision_apply_service.h"
#include "features/orders/models/order_copy_with.h"
#include "platform/errors/state_error.h"

#include <vector>

namespace quorvalin::OrderRevisionRevertService {

namespace {

// The run the order returns to: the one of the previous revision, else the last one left, else
// one made of the order's older single-run fields.
OrderProductionPipelineRun restoredRun(const std::vector<OrderProductionPipelineRun> &runs, const Order &order, int target)
{
    // An exact match wins. With runs 0 and 1 left and target 1, run 1 is returned even if it is
    // not the last in the list.
    for (const OrderProductionPipelineRun &run : runs) {
        if (run.revisionNumber() == target)
            return run;
    }
    if (!runs.empty())
        return runs.back();
    // Reached only when no run is left, as for an order whose sole run was the reverted one. The
    // rebuilt run carries the target number.
    OrderProductionPipelineRun::Fields older;
    older.revisionNumber = target;
    older.stageSnapshot = order.productionStageSnapshot();
    older.completedStages = order.completedProductionStages();
    return OrderProductionPipelineRun(std::move(older));
}

} // namespace

Order revertApprovedRevision(const Offer &baselineOffer, const Order &order, const OrderRevision &approved, std::optional<double> kdvRate)
{
    const int number = approved.revisionNumber();
    const int active = order.activeRevisionNumber();
    // Only the latest state can be undone: with revision 3 active, reverting 2 throws before
    // anything is computed.
    if (number != active) {
        throw StateError(QStringLiteral("Cannot revert revision %1 while %2 is active.").arg(number).arg(active));
    }
    std::vector<OrderProductionPipelineRun> runs;
    for (const OrderProductionPipelineRun &run : order.productionRuns()) {
        if (run.revisionNumber() != number)
            runs.push_back(run);
    }
    // Held by value, because the list is added to and then moved away below while the restored run
    // is still read.
    const OrderProductionPipelineRun restored = restoredRun(runs, order, number - 1);
    // A rebuilt run is not in the list yet; without this the order would name a production
    // revision that has no run.
    if (runs.empty())
        runs.push_back(restored);

    OrderClearFlags clear;
    OrderReplacements with = OrderRevisionApplyService::offerTerms(order, baselineOffer, kdvRate, clear);
    with.activeRevisionNumber = number - 1;
    // Reverting revision 1 leads back to number 0, the order before any revision, which has no
    // active source offer. Reverting 3 leads to 2, whose source is the baseline offer.
    if (number == 1)
        clear.clearActiveSourceOfferId = true;
    else
        with.activeSourceOfferId = baselineOffer.id();
    // Taken from the run found, not from number - 1, because the two can differ. With runs 0 and
    // 3, reverting 3 makes 2 the active revision, but the only run left is 0, so production
    // returns to 0.
    with.activeProductionRevisionNumber = restored.revisionNumber();
    with.productionRuns = std::move(runs);
    with.productionStageSnapshot = restored.stageSnapshot();
    with.completedProductionStages = restored.completedStages();
    return OrderCopyWith::copyWith(order, with, clear);
}

} // namespace quorvalin::OrderRevisionRevertService
