/*
 * Checks the operational cost of a revision, VAT included, against sums worked out by hand.
 * Shipping, panels and volume are added up in TL, raised by a margin, converted to the offer's
 * currency and given VAT unless the offer is free of it. Most tests go through costOf, which
 * passes prices, rates, VAT and tiers explicitly. The last test uses the shorter overload, which
 * takes those from AppSettings, and so needs its own fixture.
 */
#include "features/order_revisions/utils/order_revision_operational_cost_calculator.h"

#include "core/stores/app_settings.h"
#include "core/stores/app_settings_test_support.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/calculator/services/tank_configurator_preferences_service.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/coroutines.h"
#include "support/offer_record_samples.h"

#include <QProperty>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace quorvalin;

namespace {

// T 100, TB 1000, M 50, MB 10, each in the given currency.
BomUnitPriceParameters costPrices(PriceCurrency currency = PriceCurrency::Tl)
{
    struct Price {
        const char *key;
        double value;
    };
    const Price given[] = {{"transport", 100}, {"transport_base", 1000}, {"montage", 50}, {"montage_bonus", 10}};
    // Starts from the default parameters and replaces four of them. withParameter returns the
    // changed set, so each pass has to assign the result or the price would be lost.
    BomUnitPriceParameters prices;
    for (const Price &price : given)
        prices = prices.withParameter(prices.byKey(QString::fromLatin1(price.key)).copyWith(price.value, currency));
    return prices;
}

// One tier from 0 m³ at 25 % margin and one from 20 m³ at 40 %.
std::vector<VolumePricingTier> costTiers()
{
    return {VolumePricingTier(QStringLiteral("base"), 0, 25, 20), VolumePricingTier(QStringLiteral("large"), 20, 40, 10)};
}

Order costOrder(std::int64_t aHalf = 0, std::int64_t hHalf = 0, double volume = 8.4)
{
    Order::Fields fields;
    fields.id = QStringLiteral("order-1");
    fields.aFull = 2;
    fields.aHalf = aHalf;
    fields.bFull = 2;
    fields.hFull = 2;
    fields.hHalf = hHalf;
    fields.volume = volume;
    return Order(std::move(fields));
}

// An additional margin of 0 leaves the margin to the volume tier; a value such as 10 replaces the
// tier's margin and is not added to it.
Offer costOffer(const QString &currency = QStringLiteral("TL"), bool isVatFree = false, double additionalMargin = 0)
{
    Offer::Fields fields = test::sampleOffer().fields();
    fields.currency = currency;
    fields.isVatFree = isVatFree;
    fields.additionalMarginPercent = additionalMargin;
    return Offer(std::move(fields));
}

// The fixed 20 is the VAT percentage, the source of the factor 1.2 in the expected sums.
double costOf(const Order &order, const Offer &offer, const BomUnitPriceParameters &prices = costPrices(), double usdRate = 40,
              double eurRate = 50)
{
    return OrderRevisionOperationalCostCalculator::operationalCostInclVat(order, offer, prices, usdRate, eurRate, 20, costTiers());
}

TEST(OrderRevisionOperationalCostCalculatorTest, ShippingAndPanelsFollowTheModuleCounts)
{
    // (shipping units x 100 + 1000 + panels x 60 + 84) x 1.25 x 1.2
    struct Case {
        const char *name;
        std::int64_t aHalf;
        std::int64_t hHalf;
        double shippingUnits;
        double panels;
    };
    // The volume stays at 8.4 in every case, so its share stays at 84 while the module counts
    // change. For full modules the sum is 2000 + 1000 + 960 + 84 = 4044, then 5055 with 25 %
    // margin and 6066 with VAT.
    const Case cases[] = {
        {"full modules only", 0, 0, 20, 16},
        {"half module along A", 1, 0, 23, 20},
        {"half-height top layer", 0, 1, 28, 24},
    };
    for (const Case &c : cases) {
        const double expected = (c.shippingUnits * 100 + 1000 + c.panels * 60 + 84) * 1.25 * 1.2;
        EXPECT_NEAR(costOf(costOrder(c.aHalf, c.hHalf), costOffer()), expected, 1e-9) << c.name;
    }
    EXPECT_NEAR(costOf(costOrder(), costOffer()), 6066, 1e-9);
}

TEST(OrderRevisionOperationalCostCalculatorTest, MarginCurrencyAndVatOfTheOffer)
{
    const double amountTl = 5055;
    struct Case {
        const char *name;
        Offer offer;
        double eurRate;
        double expected;
    };
    // The EUR rate 53.456 becomes 53.46 before the division. In the last case 4044 × 1.1 = 4448.4
    // shows that the offer's 10 % stands in place of the tier's 25 %.
    const Case cases[] = {
        {"VAT-free offer", costOffer(QStringLiteral("TL"), true), 50, amountTl},
        {"EUR rate rounded before dividing", costOffer(QStringLiteral("EUR")), 53.456, amountTl / 53.46 * 1.2},
        {"USD offer", costOffer(QStringLiteral("USD"), true), 50, amountTl / 40},
        {"offer margin wins over the tier", costOffer(QStringLiteral("TL"), true, 10), 50, 4044 * 1.1},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(costOf(costOrder(), c.offer, costPrices(), 40, c.eurRate), c.expected, 1e-9) << c.name;
}

TEST(OrderRevisionOperationalCostCalculatorTest, TierMarginIsThatOfTheOrdersVolume)
{
    // 4044 TL before margin; 24 m³ falls in the 40 % tier.
    EXPECT_NEAR(costOf(costOrder(0, 0, 24), costOffer(QStringLiteral("TL"), true)), (4044 - 84 + 240) * 1.4, 1e-9);
}

TEST(OrderRevisionOperationalCostCalculatorTest, PriceParametersInUsdUseTheCompanyUsdRateForAnEurOffer)
{
    // The four prices are given in USD at 2.5 TL each: the TL amounts are 2.5 times those of the
    // TL prices, except the 84 of the volume.
    const double amountTl = ((20 * 100 + 1000 + 16 * 60) * 2.5 + 84) * 1.25;
    EXPECT_NEAR(costOf(costOrder(), costOffer(QStringLiteral("EUR"), true), costPrices(PriceCurrency::Usd), 2.5, 50), amountTl / 50,
                1e-9);
}

// Installs a configurator built on the shared settings and on this fixture's members. It holds
// their addresses, so TearDown has to remove it before the members are destroyed.
class OrderRevisionOperationalCostSettingsTest : public test::ProcessWideSettingsTest {
protected:
    void SetUp() override
    {
        ProcessWideSettingsTest::SetUp();
        TankConfiguratorController::replaceInstanceForTests(std::make_unique<TankConfiguratorController>(
            TankConfiguratorController::Dependencies{.settings = &AppSettings::instance(),
                                                     .currentUser = QBindable<std::shared_ptr<const AppUser>>(&user),
                                                     .preferences = &preferencesService}));
    }
    void TearDown() override
    {
        TankConfiguratorController::replaceInstanceForTests(nullptr);
        ProcessWideSettingsTest::TearDown();
    }

    QProperty<std::shared_ptr<const AppUser>> user;
    // Declared before the service that keeps its address, so it is created first and destroyed
    // last.
    PreferenceStore preferenceStore{std::make_shared<MemoryPreferenceBackend>()};
    TankConfiguratorPreferencesService preferencesService{&preferenceStore};
};

TEST_F(OrderRevisionOperationalCostSettingsTest, ReadsTheSettingsAndNotTheConfiguratorsTank)
{
    AppSettings &settings = AppSettings::instance();
    ASSERT_TRUE(test::run(settings.setPriceParams(costPrices())));
    ASSERT_TRUE(test::run(settings.setVolumePricingTiers(costTiers())));
    settings.setExchangeRates(40, 50);
    TankConfiguratorController &configurator = TankConfiguratorController::instance();

    const double before = OrderRevisionOperationalCostCalculator::operationalCostInclVat(costOrder(), costOffer());
    configurator.setAFull(6);
    configurator.setBFull(5);
    configurator.setHFull(4);
    // Confirms that the configurator's tank now lies in the 40 % tier. If the calculator read that
    // tank instead of the order, the second result would differ from the first.
    ASSERT_GE(configurator.volumeM3(), 20);
    const double after = OrderRevisionOperationalCostCalculator::operationalCostInclVat(costOrder(), costOffer());

    EXPECT_NEAR(before, 5055 * (1 + settings.kdvRate() / 100), 1e-9);
    EXPECT_DOUBLE_EQ(after, before);
}

} // namespace
