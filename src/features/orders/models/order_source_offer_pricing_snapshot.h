#pragma once

#include "features/offers/models/offer.h"

#include <QString>

#include <optional>

namespace quorvalin {

// The per-unit pricing that every order of one offer copies, and that the pricing sync
// carries into them later.
struct OrderSourceOfferPricingSnapshot {
    // As the offer holds it.
    QString currency;
    bool isVatFree = false;
    // One unit, in the offer currency: the billable price divided by the quantity (at least 1).
    double unitPriceExclVat = 0;
    double unitPriceInclVat = 0;
    bool isShippingExcluded = false;
    bool isAssemblyExcluded = false;
    QString paymentType;
    std::optional<double> exchangeRate;

    // The VAT rate (percent) takes a revision offer's operational cost out of the price without
    // VAT; without one, the settings' rate at the time of the call.
    static OrderSourceOfferPricingSnapshot fromOffer(const Offer &offer, std::optional<double> kdvRate = std::nullopt);

    bool operator==(const OrderSourceOfferPricingSnapshot &other) const = default;
};

} // namespace quorvalin
