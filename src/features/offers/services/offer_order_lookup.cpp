/*
 * Answers which orders belong to an offer through a replaceable object, with a built-in fallback
 * while none is installed. hasLinkedOrderForOffer awaits the virtual getOrdersBySourceOfferId, so
 * a derived class that overrides only that lookup gets a matching yes or no.
 */
#include "features/offers/services/offer_order_lookup.h"

namespace quorvalin {

namespace {

std::shared_ptr<OfferOrderLookup> &installedOfferOrderLookup()
{
    static std::shared_ptr<OfferOrderLookup> lookup;
    return lookup;
}

} // namespace

QCoro::Task<std::vector<Order>> OfferOrderLookup::getOrdersBySourceOfferId(QString)
{
    co_return std::vector<Order>{};
}

QCoro::Task<bool> OfferOrderLookup::hasLinkedOrderForOffer(QString offerId)
{
    auto loading = getOrdersBySourceOfferId(std::move(offerId));
    const std::vector<Order> orders = co_await loading;
    co_return !orders.empty();
}

QCoro::Task<std::vector<Order>> OfferOrderLookup::loadOrdersForOffer(QString)
{
    co_return std::vector<Order>{};
}

OfferOrderLookup &OfferOrderLookup::instance()
{
    // Static, so the returned reference stays valid; the slot itself may be null.
    static OfferOrderLookup fallback;
    const std::shared_ptr<OfferOrderLookup> &installed = installedOfferOrderLookup();
    return installed ? *installed : fallback;
}

void OfferOrderLookup::setInstance(std::shared_ptr<OfferOrderLookup> lookup)
{
    installedOfferOrderLookup() = std::move(lookup);
}

} // namespace quorvalin
