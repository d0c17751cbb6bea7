/*
 * Checks that opening the pricing page hands the context to a registered opener and returns its
 * answer, and gives no offer when none is registered. The opener is state shared by the tests, so
 * both clear it.
 */
#include "features/offers/services/edit_offer_pricing_route.h"

#include "support/coroutines.h"
#include "support/debug_log_capture.h"
#include "support/edit_offer_fixtures.h"

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

TEST(EditOfferPricingRouteTest, WithoutARegisteredPageNothingOpensAndOneLineSaysSo)
{
    // An opener left by an earlier test would otherwise answer here.
    EditOfferPricingRoute::clear();
    DebugLogCapture log;
    const std::optional<Offer> saved = run(EditOfferPricingRoute::open(nullptr, EditOfferContext{editableOffer()}));
    EXPECT_FALSE(saved.has_value());
    EXPECT_EQ(log.lines().size(), 1);
}

TEST(EditOfferPricingRouteTest, TheRegisteredPageGetsTheContextAndItsAnswerIsTheResult)
{
    EditOfferContext seen{Offer()};
    EditOfferPricingRoute::setOpener([&seen](QQuickItem *, EditOfferContext context) -> QCoro::Task<std::optional<Offer>> {
        seen = context;
        Offer::Fields fields = context.offer.fields();
        fields.priceInclVat = 1;
        co_return Offer(fields);
    });
    const std::optional<Offer> saved = run(EditOfferPricingRoute::open(
        nullptr, EditOfferContext{editableOffer(), QStringLiteral("request-1"), QStringLiteral("Large project")}));
    // Cleared before the assertions: the opener refers to the local variable seen, and a failing
    // ASSERT_TRUE would return with it still registered.
    EditOfferPricingRoute::clear();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->priceInclVat(), 1);
    EXPECT_EQ(seen.offer, editableOffer());
    EXPECT_EQ(seen.discountRequestId, QStringLiteral("request-1"));
    EXPECT_EQ(seen.discountReason, QStringLiteral("Large project"));
}

} // namespace
