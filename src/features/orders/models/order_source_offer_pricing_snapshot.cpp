/*
 * Copies an offer's commercial terms and reduces its billable prices to the price of one unit.
 */
#include "features/orders/models/order_source_offer_pricing_snapshot.h"

#include "features/offers/utils/revision_offer_pricing.h"

namespace quorvalin {

OrderSourceOfferPricingSnapshot OrderSourceOfferPricingSnapshot::fromOffer(const Offer &offer, std::optional<double> kdvRate)
{
    // The billable prices cover every unit of the offer.
    const double units = offer.quantity() >= 1 ? double(offer.quantity()) : 1.0;
    OrderSourceOfferPricingSnapshot snapshot;
    snapshot.currency = offer.currency();
    snapshot.isVatFree = offer.isVatFree();
    // A billable price of 3000 for quantity 3 gives 1000 per unit; for quantity 0 the divisor is 1
    // and 3000 stays. Nothing is rounded here. Only the price without VAT depends on the rate.
    snapshot.unitPriceExclVat = RevisionOfferPricing::billablePriceExclVat(offer, kdvRate) / units;
    snapshot.unitPriceInclVat = RevisionOfferPricing::billablePriceInclVat(offer) / units;
    snapshot.isShippingExcluded = offer.isShippingExcluded();
    snapshot.isAssemblyExcluded = offer.isAssemblyExcluded();
    snapshot.paymentType = offer.paymentType();
    snapshot.exchangeRate = offer.exchangeRate();
    return snapshot;
}

} // namespace quorvalin
