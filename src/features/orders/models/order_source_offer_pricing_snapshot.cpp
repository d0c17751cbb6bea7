// STUB: owned by the finance engineer, who replaces this file whole.
#include "features/orders/models/order_source_offer_pricing_snapshot.h"

namespace quorvalin {

OrderSourceOfferPricingSnapshot OrderSourceOfferPricingSnapshot::fromOffer(const Offer &)
{
    return {};
}

} // namespace quorvalin
