/*
 * Holds two replaceable functions that open order pages and hands them the offer or order to show.
 * An open call copies its function out of static storage and awaits the task it returns, so it
 * completes together with the page.
 */
#include "features/offers/services/offer_order_page_route.h"

#include <QDebug>

#include <utility>

namespace quorvalin::OfferOrderPageRoute {

namespace {

CreateOrderOpener &registeredCreateOrderOpener()
{
    static CreateOrderOpener opener;
    return opener;
}

OrderDetailOpener &registeredOrderDetailOpener()
{
    static OrderDetailOpener opener;
    return opener;
}

} // namespace

void setOpeners(CreateOrderOpener createOrder, OrderDetailOpener orderDetail)
{
    // Both are replaced together: an empty argument clears that opener.
    registeredCreateOrderOpener() = std::move(createOrder);
    registeredOrderDetailOpener() = std::move(orderDetail);
}

void clear()
{
    setOpeners(nullptr, nullptr);
}

QCoro::Task<void> openCreateOrder(QQuickItem *context, Offer offer)
{
    // A copy: the opener may be replaced while its page is shown.
    const CreateOrderOpener opener = registeredCreateOrderOpener();
    if (!opener) {
        qDebug().noquote() << "No order creation page is registered; offer" << offer.id() << "not opened.";
        co_return;
    }
    auto opening = opener(context, std::move(offer));
    co_await opening;
}

QCoro::Task<void> openOrderDetail(QQuickItem *context, Order order)
{
    // The copy stays in the coroutine frame until the page closes. A lambda coroutine reads its
    // captures from the function object, which setOpeners would otherwise destroy under it.
    const OrderDetailOpener opener = registeredOrderDetailOpener();
    if (!opener) {
        qDebug().noquote() << "No order page is registered; order" << order.id() << "not opened.";
        co_return;
    }
    auto opening = opener(context, std::move(order));
    co_await opening;
}

} // namespace quorvalin::OfferOrderPageRoute
