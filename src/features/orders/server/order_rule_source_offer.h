#pragma once

#include "features/offers/models/offer.h"
#include "features/orders/models/order.h"
#include "features/orders/models/order_source_offer_pricing_snapshot.h"
#include "platform/cloud/cloud_map.h"

#include <QString>

#include <optional>

namespace quorvalin {

class CloudRuleContext;

// What the order rules read of the offer an order copies: the offer as the batch leaves it
// (under the order's product root) and the per-unit pricing every order of it carries.
namespace OrderRuleSourceOffer {

// The offer's stored fields after the batch; none for a missing offer or an id that names no
// single path segment.
std::optional<CloudMap> readAfter(CloudRuleContext &context, const QString &productRoot, const QString &offerId);
// The record; none when the stored fields do not read as an offer.
std::optional<Offer> decode(const QString &offerId, const CloudMap &data);
// OrderSourceOfferPricingSnapshot::fromOffer with the company's VAT rate as the batch leaves it
// (the organisation settings the application reads its rate from), not this process's.
OrderSourceOfferPricingSnapshot pricing(CloudRuleContext &context, const QString &productRoot, const Offer &offer);

// Whether any of the order's source-offer pricing fields differ.
bool pricingChanges(const Order::Fields &a, const Order::Fields &b);
// Whether the order's source-offer pricing fields hold exactly the snapshot.
bool carriesPricing(const Order::Fields &order, const OrderSourceOfferPricingSnapshot &pricing);

} // namespace OrderRuleSourceOffer

} // namespace quorvalin
