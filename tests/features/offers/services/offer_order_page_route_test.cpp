/*
 * Checks that OfferOrderPageRoute passes an offer or an order to the opener registered for it, and
 * only logs when none is registered. The openers are static state shared by the whole process, so
 * each test calls clear() itself, at its start or its end.
 */
#include "features/offers/services/offer_order_page_route.h"

#include "support/coroutines.h"
#include "support/debug_log_capture.h"
#include "support/edit_offer_fixtures.h"
#include "support/order_record_samples.h"

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

TEST(OfferOrderPageRouteTest, WithoutRegisteredPagesNothingOpensAndOneLineSaysSoEachTime)
{
    OfferOrderPageRoute::clear();
    DebugLogCapture log;
    run(OfferOrderPageRoute::openCreateOrder(nullptr, editableOffer()));
    run(OfferOrderPageRoute::openOrderDetail(nullptr, Order(newOrderFields())));
    // Two calls give two lines, so the message is not limited to the first miss.
    EXPECT_EQ(log.lines().size(), 2);
}

TEST(OfferOrderPageRouteTest, EachPageGetsItsOwnRecord)
{
    QStringList opened;
    OfferOrderPageRoute::setOpeners(
        [&opened](QQuickItem *, Offer offer) -> QCoro::Task<void> {
            opened.append(QStringLiteral("create order from ") + offer.id());
            co_return;
        },
        [&opened](QQuickItem *, Order order) -> QCoro::Task<void> {
            opened.append(QStringLiteral("order ") + order.id());
            co_return;
        });
    const Offer offer = editableOffer();
    const Order order(newOrderFields());
    run(OfferOrderPageRoute::openCreateOrder(nullptr, offer));
    run(OfferOrderPageRoute::openOrderDetail(nullptr, order));
    // The openers hold a reference to the local list and must be gone before it is destroyed.
    OfferOrderPageRoute::clear();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("create order from ") + offer.id(), QStringLiteral("order ") + order.id()}));
}

} // namespace
