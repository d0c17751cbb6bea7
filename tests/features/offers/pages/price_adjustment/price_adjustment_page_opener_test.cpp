#include "features/offers/pages/price_adjustment/price_adjustment_page_opener.h"

#include "features/calculator/pages/tank_configurator/price_adjustment_page_route.h"
#include "features/offers/services/edit_offer_pricing_route.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

class PriceAdjustmentPageOpenerTest : public ::testing::Test {
protected:
    void SetUp() override { forgetRoutes(); }
    void TearDown() override { forgetRoutes(); }

    static void forgetRoutes()
    {
        PriceAdjustmentPageRoute::clear();
        EditOfferPricingRoute::clear();
    }
};

TEST_F(PriceAdjustmentPageOpenerTest, StartUpRegistersThePageForTheConfiguratorAndForOfferEdits)
{
    ASSERT_FALSE(PriceAdjustmentPageRoute::pageUrl().has_value());
    ASSERT_FALSE(EditOfferPricingRoute::hasOpener());

    PriceAdjustmentPageOpener::registerRoutes();

    ASSERT_TRUE(PriceAdjustmentPageRoute::pageUrl().has_value());
    EXPECT_EQ(*PriceAdjustmentPageRoute::pageUrl(),
              QUrl(QStringLiteral("qrc:/qt/qml/Quorvalin/features/offers/pages/price_adjustment/PriceAdjustmentPage.qml")));
    EXPECT_TRUE(EditOfferPricingRoute::hasOpener());
}

} // namespace
} // namespace quorvalin
