/*
 * Produces a changed copy of an order in three passes. It copies the order's fields, overwrites
 * those for which a replacement is given, then resets the fields or field groups named by the
 * clear flags. A new order is built from the result, and the source is only read. The passes must
 * run in this order, because the later ones work on what the earlier ones left.
 */
#include "features/orders/models/order_copy_with.h"

namespace quorvalin {

namespace {

// For fields that always hold a value. The test is on whether a replacement is present, not on
// what it holds, so a given false, 0 or empty text does replace the field: isOnHold given as false
// turns true into false.
template <typename T>
void replaceIfGiven(T &field, const std::optional<T> &replacement)
{
    if (replacement)
        field = *replacement;
}

// For fields that may themselves be none. With an optional<double> field the overload above would
// need T to be both optional<double> and double, so only this one fits. An empty replacement
// leaves the field as it is and so cannot reset it.
template <typename T>
void replaceIfGiven(std::optional<T> &field, const std::optional<T> &replacement)
{
    if (replacement)
        field = *replacement;
}

} // namespace

Order OrderCopyWith::copyWith(const Order &order, const OrderReplacements &with, const OrderClearFlags &clear)
{
    // A full copy, so a field that is not listed below passes through unchanged. A field added to
    // Order::Fields needs its own line here before callers can replace it.
    Order::Fields fields = order.fields();
    replaceIfGiven(fields.workOrderNumber, with.workOrderNumber);
    replaceIfGiven(fields.sourceOfferNumber, with.sourceOfferNumber);
    replaceIfGiven(fields.sourceOfferDate, with.sourceOfferDate);
    replaceIfGiven(fields.sourceOfferCurrency, with.sourceOfferCurrency);
    replaceIfGiven(fields.sourceOfferIsVatFree, with.sourceOfferIsVatFree);
    replaceIfGiven(fields.sourceOfferUnitPriceExclVat, with.sourceOfferUnitPriceExclVat);
    replaceIfGiven(fields.sourceOfferUnitPriceInclVat, with.sourceOfferUnitPriceInclVat);
    replaceIfGiven(fields.sourceOfferIsShippingExcluded, with.sourceOfferIsShippingExcluded);
    replaceIfGiven(fields.sourceOfferIsAssemblyExcluded, with.sourceOfferIsAssemblyExcluded);
    replaceIfGiven(fields.sourceOfferPaymentType, with.sourceOfferPaymentType);
    replaceIfGiven(fields.sourceOfferExchangeRate, with.sourceOfferExchangeRate);
    replaceIfGiven(fields.customerTitle, with.customerTitle);
    replaceIfGiven(fields.city, with.city);
    replaceIfGiven(fields.contactName, with.contactName);
    replaceIfGiven(fields.contactPhone, with.contactPhone);
    replaceIfGiven(fields.aFull, with.aFull);
    replaceIfGiven(fields.aHalf, with.aHalf);
    replaceIfGiven(fields.bFull, with.bFull);
    replaceIfGiven(fields.bHalf, with.bHalf);
    replaceIfGiven(fields.hFull, with.hFull);
    replaceIfGiven(fields.hHalf, with.hHalf);
    replaceIfGiven(fields.isStainless, with.isStainless);
    replaceIfGiven(fields.isOfficial, with.isOfficial);
    replaceIfGiven(fields.hasModuleConfiguration, with.hasModuleConfiguration);
    replaceIfGiven(fields.legacyLengthM, with.legacyLengthM);
    replaceIfGiven(fields.legacyWidthM, with.legacyWidthM);
    replaceIfGiven(fields.legacyHeightM, with.legacyHeightM);
    replaceIfGiven(fields.volume, with.volume);
    replaceIfGiven(fields.material, with.material);
    // Each replacement stands alone: a new status does not touch the cancellation, approval or
    // hold fields, so a caller changing state passes the related values or flags in the same call.
    replaceIfGiven(fields.status, with.status);
    replaceIfGiven(fields.statusBeforeCancel, with.statusBeforeCancel);
    replaceIfGiven(fields.cancelledByUserId, with.cancelledByUserId);
    replaceIfGiven(fields.cancelledAt, with.cancelledAt);
    replaceIfGiven(fields.cancellationReason, with.cancellationReason);
    replaceIfGiven(fields.reactivatedByUserId, with.reactivatedByUserId);
    replaceIfGiven(fields.reactivatedAt, with.reactivatedAt);
    // Replacing the date alone keeps the old keys, assignment and sort key. Only the clear flag
    // treats them as one group.
    replaceIfGiven(fields.plannedAssemblyDate, with.plannedAssemblyDate);
    replaceIfGiven(fields.plannedAssemblyDateKeys, with.plannedAssemblyDateKeys);
    replaceIfGiven(fields.plannedAssemblyDateAssignedAt, with.plannedAssemblyDateAssignedAt);
    replaceIfGiven(fields.plannedAssemblyDateAssignedByUserId, with.plannedAssemblyDateAssignedByUserId);
    replaceIfGiven(fields.assemblyPlanSortAt, with.assemblyPlanSortAt);
    replaceIfGiven(fields.approvedByUserId, with.approvedByUserId);
    replaceIfGiven(fields.approvedAt, with.approvedAt);
    replaceIfGiven(fields.productionStageSnapshot, with.productionStageSnapshot);
    // Lists are replaced whole, not merged, so adding one stage means passing the existing entries
    // plus the new one.
    replaceIfGiven(fields.completedProductionStages, with.completedProductionStages);
    replaceIfGiven(fields.activeRevisionNumber, with.activeRevisionNumber);
    replaceIfGiven(fields.activeSourceOfferId, with.activeSourceOfferId);
    replaceIfGiven(fields.activeProductionRevisionNumber, with.activeProductionRevisionNumber);
    replaceIfGiven(fields.productionRuns, with.productionRuns);
    replaceIfGiven(fields.isOnHold, with.isOnHold);
    replaceIfGiven(fields.holdReason, with.holdReason);
    replaceIfGiven(fields.holdNotes, with.holdNotes);
    replaceIfGiven(fields.holdSetByUserId, with.holdSetByUserId);
    replaceIfGiven(fields.holdSetAt, with.holdSetAt);
    replaceIfGiven(fields.visibleToUserIds, with.visibleToUserIds);
    replaceIfGiven(fields.thicknessSnapshot, with.thicknessSnapshot);

    // The resets come after the replacements; run earlier, they would be undone by a replacement
    // of the same field. Fields without a flag, such as approvedAt and reactivatedAt, can be
    // replaced but not set back to none.
    if (clear.clearSourceOfferExchangeRate)
        fields.sourceOfferExchangeRate.reset();
    if (clear.clearStatusBeforeCancel)
        fields.statusBeforeCancel.reset();
    if (clear.clearCancelledByUserId)
        fields.cancelledByUserId.reset();
    if (clear.clearCancelledAt)
        fields.cancelledAt.reset();
    if (clear.clearCancellationReason)
        fields.cancellationReason.reset();
    if (clear.clearPlannedAssemblyDate) {
        fields.plannedAssemblyDate.reset();
        fields.plannedAssemblyDateKeys.clear();
        fields.plannedAssemblyDateAssignedAt.reset();
        fields.plannedAssemblyDateAssignedByUserId.reset();
        fields.assemblyPlanSortAt.reset();
    }
    if (clear.clearActiveSourceOfferId)
        fields.activeSourceOfferId.reset();
    // isOnHold is a plain bool with no none state, so it is set to false while the details are
    // reset.
    if (clear.clearHold) {
        fields.isOnHold = false;
        fields.holdReason.reset();
        fields.holdNotes.reset();
        fields.holdSetByUserId.reset();
        fields.holdSetAt.reset();
    }
    return Order(std::move(fields));
}

} // namespace quorvalin
