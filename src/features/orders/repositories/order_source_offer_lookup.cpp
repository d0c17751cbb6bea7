// STUB: owned by the store engineer, who replaces this file whole.
#include "features/orders/repositories/order_source_offer_lookup.h"

namespace quorvalin {

QCoro::Task<std::vector<Order>> OrderSourceOfferLookup::loadOrdersForOffer(QString)
{
    co_return std::vector<Order>{};
}

} // namespace quorvalin
