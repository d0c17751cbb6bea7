/*
 * Checks which hand-entered prices and discounts are accepted. Each table case builds the example
 * input for a manager or for other staff and passes it with the example bill, the shipping choice
 * and the amount. Staff amounts are held against the limits from the pricing code, while a manager
 * needs just a present amount that is not negative. The last test covers the overloads that take
 * no bill and must agree with the bill and limits that TankPricing works out for the same input.
 */
#include "features/calculator/utils/tank_configurator_price_validation.h"

#include "features/calculator/services/tank_pricing.h"
#include "features/calculator/services/tank_pricing_example.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// One row of the two tables below. An empty amount stands for a missing entry, which must be
// refused and not read as 0.
struct ValidationCase {
    const char *name;
    bool isManager;
    bool isShippingExcluded;
    std::optional<double> amount;
    bool valid;
};

// NaN compares false with every number, so a plain "below the minimum" check would let it through.
// The tables pin that it is refused.
const double kValidationNan = std::numeric_limits<double>::quiet_NaN();

} // namespace

// The example's limits with shipping excluded on the page: minimum 2439.13 USD, discount at
// most 497.61 USD; with shipping kept the minimum is 100000 / 46 × 1.2 = 2608.70 USD.
TEST(TankConfiguratorPriceValidationTest, manualPrices)
{
    // The limits quoted above are rounded to cents, so the cases sit one cent to either side
    // instead of on 2439.13 itself. The price 2500 lies between the two minimums: it passes with
    // shipping excluded (2439.13) and fails with shipping kept (2608.70).
    const std::vector<ValidationCase> cases = {
        {"missing", false, true, std::nullopt, false},
        {"negative", false, true, -1, false},
        {"not a number", false, true, kValidationNan, false},
        {"just below the minimum", false, true, 2439.12, false},
        {"just above the minimum", false, true, 2439.14, true},
        {"above the minimum with shipping excluded only", false, true, 2500, true},
        {"below the minimum with shipping kept on the page", false, false, 2500, false},
        {"manager at 0", true, true, 0, true},
        {"manager missing", true, true, std::nullopt, false},
        {"manager negative", true, true, -1, false},
    };
    const TankPricingBill bill = examplePricingBill();
    for (const ValidationCase &check : cases) {
        SCOPED_TRACE(check.name);
        const TankPricingInput input = examplePricingInput(examplePriceAdjustments(), check.isManager);
        EXPECT_EQ(TankConfiguratorPriceValidation::isManualPriceValid(input, bill, false, check.isShippingExcluded,
                                                                      check.amount),
                  check.valid);
    }
}

TEST(TankConfiguratorPriceValidationTest, discountAmounts)
{
    // A discount of 0 is valid, unlike a missing one. The manager's 10000 is far over the staff
    // maximum of 497.61 and still passes.
    const std::vector<ValidationCase> cases = {
        {"missing", false, true, std::nullopt, false},
        {"negative", false, true, -0.01, false},
        {"not a number", false, true, kValidationNan, false},
        {"none", false, true, 0, true},
        {"just within the maximum", false, true, 497.60, true},
        {"just over the maximum", false, true, 497.62, false},
        {"manager far over it", true, true, 10000, true},
        {"manager negative", true, true, -1, false},
    };
    const TankPricingBill bill = examplePricingBill();
    for (const ValidationCase &check : cases) {
        SCOPED_TRACE(check.name);
        const TankPricingInput input = examplePricingInput(examplePriceAdjustments(), check.isManager);
        EXPECT_EQ(TankConfiguratorPriceValidation::isDiscountAmountValid(input, bill, false, check.isShippingExcluded,
                                                                         check.amount),
                  check.valid);
    }
}

TEST(TankConfiguratorPriceValidationTest, aDisplayRateNotAboveZeroAllowsStaffNoPrice)
{
    TankPricingInput input = examplePricingInput();
    // With no usable rate even a price of 1e12 is refused, and the one discount still accepted
    // here is 0.
    input.settings.usdRate = 0;
    const TankPricingBill bill = examplePricingBill();
    EXPECT_FALSE(TankConfiguratorPriceValidation::isManualPriceValid(input, bill, false, true, 1e12));
    EXPECT_FALSE(TankConfiguratorPriceValidation::isDiscountAmountValid(input, bill, false, true, 1));
    EXPECT_TRUE(TankConfiguratorPriceValidation::isDiscountAmountValid(input, bill, false, true, 0));
}

TEST(TankConfiguratorPriceValidationTest, withoutABillTheTanksOwnBillIsUsed)
{
    TankPricingInput input = examplePricingInput();
    input.settings = TankPricingSettings();
    const TankPricingBill bill = TankPricing::billFor(input);
    // The same unrounded limit is fed back in, so these checks show that both bounds are
    // inclusive: the exact minimum and the exact maximum discount pass. The two flags must match
    // those given to the overloads below, or the limits would belong to another price.
    const double minimum = TankPricing::staffPriceLimits(input, bill, true, false).minimumPrice;
    EXPECT_TRUE(TankConfiguratorPriceValidation::isManualPriceValid(input, true, false, minimum));
    EXPECT_FALSE(TankConfiguratorPriceValidation::isManualPriceValid(input, true, false, minimum * 0.99));
    const double discount = TankPricing::staffPriceLimits(input, bill, true, false).maximumDiscountAmount;
    EXPECT_TRUE(TankConfiguratorPriceValidation::isDiscountAmountValid(input, true, false, discount));
    EXPECT_FALSE(TankConfiguratorPriceValidation::isDiscountAmountValid(input, true, false, discount + 1));
}
