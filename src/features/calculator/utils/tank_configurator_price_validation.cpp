/*
 * Decides whether a typed price or discount may be accepted. A missing or negative amount fails
 * first, a manager then passes, and staff are held to the limits of TankPricing. The overloads
 * without a bill build one only when those limits are needed, then hand over to the overload that
 * takes it.
 */
#include "features/calculator/utils/tank_configurator_price_validation.h"

#include "features/calculator/services/tank_pricing.h"

namespace quorvalin {

namespace {

// "Not at least 0" also refuses NaN, which no comparison with a limit would catch.
bool validationIsTypedAmount(std::optional<double> amount) { return amount && *amount >= 0; }

} // namespace

bool TankConfiguratorPriceValidation::isManualPriceValid(const TankPricingInput &input, const TankPricingBill &bill,
                                                         bool isAssemblyExcluded, bool isShippingExcluded,
                                                         std::optional<double> price)
{
    // This has to come first: the comparison below dereferences the optional.
    if (!validationIsTypedAmount(price))
        return false;
    if (input.isManager)
        return true;
    // The limit itself is allowed. It is computed with the exclusions passed in as arguments, so
    // they must be the ones shown beside the typed price.
    return *price >= TankPricing::staffPriceLimits(input, bill, isAssemblyExcluded, isShippingExcluded).minimumPrice;
}

bool TankConfiguratorPriceValidation::isManualPriceValid(const TankPricingInput &input, bool isAssemblyExcluded,
                                                         bool isShippingExcluded, std::optional<double> price)
{
    // Both cases are settled without a bill: a refused amount returns false, and a manager's
    // acceptable one returns true.
    if (!validationIsTypedAmount(price) || input.isManager)
        return validationIsTypedAmount(price);
    return isManualPriceValid(input, TankPricing::billFor(input), isAssemblyExcluded, isShippingExcluded, price);
}

bool TankConfiguratorPriceValidation::isDiscountAmountValid(const TankPricingInput &input, const TankPricingBill &bill,
                                                            bool isAssemblyExcluded, bool isShippingExcluded,
                                                            std::optional<double> amount)
{
    if (!validationIsTypedAmount(amount))
        return false;
    if (input.isManager)
        return true;
    // A discount is bounded from above where a price is bounded from below, so a discount of 0
    // passes whenever the maximum is not negative.
    return *amount
        <= TankPricing::staffPriceLimits(input, bill, isAssemblyExcluded, isShippingExcluded).maximumDiscountAmount;
}

bool TankConfiguratorPriceValidation::isDiscountAmountValid(const TankPricingInput &input, bool isAssemblyExcluded,
                                                            bool isShippingExcluded, std::optional<double> amount)
{
    if (!validationIsTypedAmount(amount) || input.isManager)
        return validationIsTypedAmount(amount);
    return isDiscountAmountValid(input, TankPricing::billFor(input), isAssemblyExcluded, isShippingExcluded, amount);
}

} // namespace quorvalin
