/*
 * Works out the order as it stands once a revision is approved, without touching storage.
 * applyApprovedRevision() extends the production runs, has offerTerms() fill in what comes from
 * the offer, adds the revision's own values and passes everything to OrderCopyWith.
 */
#include "features/order_revisions/services/order_revision_apply_service.h"

#include "features/orders/models/order_source_offer_pricing_snapshot.h"
#include "features/orders/utils/order_source_offer_number.h"

#include <vector>

namespace quorvalin::OrderRevisionApplyService {

// Values to set are returned, while the one to be emptied is reported through clear. The caller
// must hand both to the same copy.
OrderReplacements offerTerms(const Order &order, const Offer &offer, std::optional<double> kdvRate, OrderClearFlags &clear)
{
    const OrderSourceOfferPricingSnapshot pricing = OrderSourceOfferPricingSnapshot::fromOffer(offer, kdvRate);
    OrderReplacements with;
    // Number and quantity come from the new offer, but the unit index stays the order's own, so an
    // order for one unit of several keeps its place.
    with.sourceOfferNumber = OrderSourceOfferNumber::forUnit(offer.offerNumber(), static_cast<int>(offer.quantity()), order.sourceOfferUnitIndex());
    with.sourceOfferDate = LocalDateTime::fromQDateTime(offer.date());
    with.aFull = offer.aFull();
    with.aHalf = offer.aHalf();
    with.bFull = offer.bFull();
    with.bHalf = offer.bHalf();
    with.hFull = offer.hFull();
    with.hHalf = offer.hHalf();
    with.thicknessSnapshot = offer.thicknessSnapshot();
    with.isStainless = offer.isStainless();
    with.isOfficial = offer.isOfficial();
    with.volume = offer.volume();
    with.material = offer.material();
    with.hasModuleConfiguration = offer.hasModuleConfiguration();
    with.legacyLengthM = offer.length();
    with.legacyWidthM = offer.width();
    with.legacyHeightM = offer.height();
    with.sourceOfferCurrency = pricing.currency;
    with.sourceOfferIsVatFree = pricing.isVatFree;
    with.sourceOfferUnitPriceExclVat = pricing.unitPriceExclVat;
    with.sourceOfferUnitPriceInclVat = pricing.unitPriceInclVat;
    with.sourceOfferIsShippingExcluded = pricing.isShippingExcluded;
    with.sourceOfferIsAssemblyExcluded = pricing.isAssemblyExcluded;
    with.sourceOfferPaymentType = pricing.paymentType;
    with.sourceOfferExchangeRate = pricing.exchangeRate;
    // A missing rate among the replacements cannot by itself remove the old one. If the order
    // holds a rate of 40 and the new offer has none, this flag is true and the 40 goes.
    clear.clearSourceOfferExchangeRate = !pricing.exchangeRate.has_value();
    return with;
}

Order applyApprovedRevision(const Order &order, const OrderRevision &approved, const Offer &revisionOffer,
                            const QStringList &stageLabels, const LocalDateTime &now, std::optional<double> kdvRate)
{
    const int number = approved.revisionNumber();
    std::vector<OrderProductionPipelineRun> runs = order.productionRuns();
    // With no runs and active production revision 0, applying revision 1 gives two runs: 0, made
    // from the order's stage fields, and 1. This must happen before those fields are replaced
    // below, or the earlier progress would have no record.
    if (runs.empty()) {
        // An order from before production runs keeps its stages as the run it was built in.
        OrderProductionPipelineRun::Fields older;
        older.revisionNumber = order.activeProductionRevisionNumber();
        older.stageSnapshot = order.productionStageSnapshot();
        older.completedStages = order.completedProductionStages();
        runs.emplace_back(std::move(older));
    }
    // The new run goes behind the existing ones. No run with the same number is looked for, so a
    // revision is to be applied once.
    OrderProductionPipelineRun::Fields started;
    started.revisionNumber = number;
    started.stageSnapshot = stageLabels;
    started.startedAt = now;
    runs.emplace_back(std::move(started));

    OrderClearFlags clear;
    OrderReplacements with = offerTerms(order, revisionOffer, kdvRate, clear);
    // Revision number, active offer and production revision move together. The order's
    // sourceOfferId is not among the replacements, and the baseline resolver uses it as its last
    // resort.
    with.activeRevisionNumber = number;
    with.activeSourceOfferId = revisionOffer.id();
    with.activeProductionRevisionNumber = number;
    with.productionRuns = std::move(runs);
    with.productionStageSnapshot = stageLabels;
    // An explicit empty list resets the progress for the new run; leaving the member unset would
    // not ask for any change.
    with.completedProductionStages = std::vector<OrderProductionStageEntry>{};
    return OrderCopyWith::copyWith(order, with, clear);
}

} // namespace quorvalin::OrderRevisionApplyService
