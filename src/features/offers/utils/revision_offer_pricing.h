#pragma once

#include "features/offers/models/offer.h"

#include <optional>

namespace quorvalin {

// The billable prices of an offer: a revision offer's operational cost counts when the customer
// bears a cost above 0. Totals over the offer's quantity, like the prices they start from.
namespace RevisionOfferPricing {

inline const QString kCustomerBearer = QStringLiteral("customer");

bool includesOperationalCostOnOffer(const Offer &offer);
double billablePriceInclVat(const Offer &offer);
// The VAT rate in percent; without one, the settings' rate at the time of the call.
double billablePriceExclVat(const Offer &offer, std::optional<double> kdvRate = std::nullopt);
double operationalCostExclVat(const Offer &offer, std::optional<double> kdvRate = std::nullopt);

} // namespace RevisionOfferPricing

} // namespace quorvalin
