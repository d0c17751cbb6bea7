/*
 * Adds a revision offer's operational cost to the offer's own price, with and without VAT. Both
 * sums ask includesOperationalCostOnOffer first, so they agree on whether the cost counts.
 */
#include "features/offers/utils/revision_offer_pricing.h"

#include "core/stores/app_settings.h"

namespace quorvalin::RevisionOfferPricing {

bool includesOperationalCostOnOffer(const Offer &offer)
{
    return offer.isRevision() && offer.revisionOperationalCostInclVat() > 0
           && offer.revisionOperationalCostBearer() == kCustomerBearer;
}

double billablePriceInclVat(const Offer &offer)
{
    if (!includesOperationalCostOnOffer(offer))
        return offer.priceInclVat();
    return offer.priceInclVat() + offer.revisionOperationalCostInclVat();
}

double operationalCostExclVat(const Offer &offer, std::optional<double> kdvRate)
{
    const double cost = offer.revisionOperationalCostInclVat();
    // Written as a negation so that a NaN cost also gives 0; a test for cost <= 0 would let it
    // through.
    if (!(cost > 0))
        return 0;
    if (offer.isVatFree())
        return cost;
    const double rate = kdvRate ? *kdvRate : AppSettings::instance().kdvRate();
    // The stored cost includes VAT, so the VAT is divided out: 120 at a rate of 20 gives 120 / 1.2
    // = 100.
    return cost / (1 + rate / 100);
}

double billablePriceExclVat(const Offer &offer, std::optional<double> kdvRate)
{
    if (!includesOperationalCostOnOffer(offer))
        return offer.priceExclVat();
    return offer.priceExclVat() + operationalCostExclVat(offer, kdvRate);
}

} // namespace quorvalin::RevisionOfferPricing
