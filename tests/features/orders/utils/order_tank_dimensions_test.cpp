/*
 * Checks how the size of a tank is worked out from an order and how it is written. Orders with
 * module counts are multiplied out with the module sizes in the settings, while legacy orders
 * bring their own metres. The display functions turn the result into a size text or a layout text
 * with the decimal sign of the given language. Because the module sizes are shared settings, the
 * expected numbers depend on what is saved at the time of the call.
 */
#include "features/orders/utils/order_tank_dimensions.h"

#include "core/stores/app_settings_test_support.h"
#include "features/orders/utils/order_tank_dimensions_display.h"
#include "support/coroutines.h"
#include "support/order_record_samples.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

class OrderTankDimensionsTest : public test::ProcessWideSettingsTest {};

// A 3½ × 2 × 2½ tank.
Order tankDimensionsOrder()
{
    return Order(test::newOrderFields());
}

// Clears the module flag and all the counts, so the metres passed in are the only source of a
// size.
Order tankDimensionsLegacy(std::optional<double> length, std::optional<double> width, std::optional<double> height)
{
    Order::Fields f = test::newOrderFields();
    f.hasModuleConfiguration = false;
    f.aFull = f.aHalf = f.bFull = f.bHalf = f.hFull = f.hHalf = 0;
    f.legacyLengthM = length;
    f.legacyWidthM = width;
    f.legacyHeightM = height;
    return Order(std::move(f));
}

TEST_F(OrderTankDimensionsTest, ModuleCountsGiveCentimetresWithTheSettingsSizesOfEachCall)
{
    const Order order = tankDimensionsOrder();
    // The settings in force here amount to 108 cm for a full module and 54 cm for a half: 3 × 108
    // + 54 = 378.
    EXPECT_DOUBLE_EQ(OrderTankDimensions::lengthCm(order), 378);
    EXPECT_DOUBLE_EQ(OrderTankDimensions::widthCm(order), 216);
    EXPECT_DOUBLE_EQ(OrderTankDimensions::heightCm(order), 270);
    EXPECT_DOUBLE_EQ(OrderTankDimensions::lengthM(order), 3.78);
    EXPECT_DOUBLE_EQ(OrderTankDimensions::widthM(order), 2.16);
    EXPECT_DOUBLE_EQ(OrderTankDimensions::heightM(order), 2.70);
    // The parameters carry the raw counts, with halves kept apart from full modules.
    const TankParametersModel tank = OrderTankDimensions::toTankParameters(order);
    EXPECT_EQ(tank.aFull(), 3);
    EXPECT_EQ(tank.aHalf(), 1);
    EXPECT_EQ(tank.bHalf(), 0);
    EXPECT_EQ(tank.hHalf(), 1);

    // Full width along the walls, full length up the height, the half width for half modules.
    test::run(AppSettings::instance().saveDimensionAndRateParameters(
        {.fullModuleWidth = 1000, .fullModuleLength = 1200, .halfModuleWidth = 500, .halfModuleLength = 1000, .kdvRate = 20, .usdRate = 40, .eurRate = 45}));
    // Settings are in millimetres and results in centimetres: 3 × 100 + 50 = 350. The full length
    // would have given 3 × 120 + 50 = 410.
    EXPECT_DOUBLE_EQ(OrderTankDimensions::lengthCmFromModules(3, 1), 350);
    // 2 × 120 + 50 = 290; with the half length of 1000 it would be 340, so the row tells the two
    // half sizes apart.
    EXPECT_DOUBLE_EQ(OrderTankDimensions::heightCmFromModules(2, 1), 290);
    // The same order gave 2.70 above, so sizes are looked up on each call and not kept in the
    // order.
    EXPECT_DOUBLE_EQ(OrderTankDimensions::heightM(order), 2.9);
}

TEST_F(OrderTankDimensionsTest, SizeAndLayoutTextsInEveryNumberLanguage)
{
    const Order order = tankDimensionsOrder();
    struct Case {
        const char *language;
        const char *size;
        const char *layout;
    };
    // The size column holds only with the 108 and 54 cm modules; with the sizes saved in the test
    // above, the length would read 3.50. Sizes keep two decimals, as in 2.70, whereas the layout
    // drops a zero fraction and writes 2.
    const Case cases[] = {
        {"en", "3.78 × 2.16 × 2.70 m", "3.5 × 2 × 2.5"},
        {"tr", "3,78 × 2,16 × 2,70 m", "3,5 × 2 × 2,5"},
        {"de", "3,78 × 2,16 × 2,70 m", "3,5 × 2 × 2,5"},
    };
    for (const Case &c : cases) {
        const QString language = QString::fromLatin1(c.language);
        EXPECT_EQ(OrderTankDimensionsDisplay::formatTankSizeM(order, language), QString::fromUtf8(c.size)) << c.language;
        EXPECT_EQ(OrderTankDimensionsDisplay::formatModuleConfiguration(order, language), QString::fromUtf8(c.layout)) << c.language;
    }
    OrderRevisionRequestedConfiguration requested;
    requested.aFull = 4;
    requested.bFull = 2;
    // A flag in a revision request, but a count in an offer; both add 0.5 to the axis, here 2 +
    // 0.5 = 2,5.
    requested.bHalf = true;
    requested.hFull = 1;
    EXPECT_EQ(OrderTankDimensionsDisplay::formatModuleConfigurationFromRevision(requested, "de"), QStringLiteral("4 × 2,5 × 1"));
    Offer::Fields offer;
    offer.aFull = 5;
    offer.aHalf = 1;
    offer.bFull = 3;
    offer.hFull = 2;
    EXPECT_EQ(OrderTankDimensionsDisplay::formatModuleConfigurationFromOffer(Offer(offer), "en"), QStringLiteral("5.5 × 3 × 2"));
}

// No size text appears unless all three axes are above zero. A missing, zero or negative metre
// value gives nullopt, not a text with a gap or a zero in it.
TEST_F(OrderTankDimensionsTest, LegacyRecordsUseTheirMetresAndShowNoSizeWithoutThem)
{
    const Order withMetres = tankDimensionsLegacy(4.0, 2.5, 2.0);
    EXPECT_DOUBLE_EQ(OrderTankDimensions::lengthM(withMetres), 4.0);
    EXPECT_EQ(OrderTankDimensionsDisplay::formatTankSizeM(withMetres, "en"), QStringLiteral("4.00 × 2.50 × 2.00 m"));
    EXPECT_EQ(OrderTankDimensionsDisplay::formatTankSizeM(tankDimensionsLegacy(std::nullopt, std::nullopt, std::nullopt), "en"),
              std::nullopt);
    EXPECT_EQ(OrderTankDimensionsDisplay::formatTankSizeM(tankDimensionsLegacy(4.0, 0.0, 2.0), "en"), std::nullopt);
    EXPECT_EQ(OrderTankDimensionsDisplay::formatTankSizeM(tankDimensionsLegacy(4.0, -1.0, 2.0), "en"), std::nullopt);
    // The plain number function returns 0 for a missing width, so a caller cannot tell it from a
    // stored zero.
    EXPECT_DOUBLE_EQ(OrderTankDimensions::widthM(tankDimensionsLegacy(4.0, std::nullopt, 2.0)), 0);
    // A module tank with an axis of no modules has no size either.
    Order::Fields flat = test::newOrderFields();
    // Length and width keep their modules, so the empty height alone withholds the text.
    flat.hFull = 0;
    flat.hHalf = 0;
    EXPECT_EQ(OrderTankDimensionsDisplay::formatTankSizeM(Order(flat), "en"), std::nullopt);
}

} // namespace
