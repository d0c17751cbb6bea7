#include "features/orders/services/orders_offer_page_routes.h"

#include "features/offers/services/offer_order_page_route.h"
#include "features/orders/pages/create_order/create_order_page_route.h"
#include "features/orders/pages/order_detail/order_detail_page_route.h"

#include <utility>

namespace quorvalin::OrdersOfferPageRoutes {

namespace {

QCoro::Task<void> openCreateOrderFromOffer(QQuickItem *context, Offer offer)
{
    auto opening = CreateOrderPageRoute::open(context, std::move(offer));
    co_await opening;
}

QCoro::Task<void> openOrderDetailFromOffer(QQuickItem *context, Order order)
{
    // From the offer's own linked orders: the order page does not link back to the offer.
    auto opening = OrderDetailPageRoute::open(context, std::move(order), {}, false);
    co_await opening;
}

} // namespace

void install()
{
    OfferOrderPageRoute::setOpeners(&openCreateOrderFromOffer, &openOrderDetailFromOffer);
}

} // namespace quorvalin::OrdersOfferPageRoutes
