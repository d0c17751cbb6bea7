/*
 * Turns a tank's bill of materials into cost, list price, final price and display prices. A caller
 * makes the bill once with billFor and passes it on together with the same input; the overloads
 * without a bill build one per call. Amounts stay in TL without VAT until the display step divides
 * by the currency's rate and adds VAT, while typed amounts go the opposite way. totalCostTl,
 * finalPriceTl and price check the hard block first; the unblocked functions, the list prices and
 * the staff limits do not.
 */
#include "features/calculator/services/tank_pricing.h"

#include "core/utils/user_edit_policy.h"
#include "core/utils/volume_pricing_tier_resolver.h"
#include "features/calculator/models/tank_module_counts.h"
#include "features/calculator/services/tank_validator.h"
#include "features/calculator/utils/bom_dimensions_helper.h"
#include "features/calculator/utils/bom_items_generator.h"
#include "features/calculator/utils/bom_wall_module_totals.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace quorvalin {

namespace {

const QString kPricingUsd = QStringLiteral("USD");
const QString kPricingEur = QStringLiteral("EUR");

// The rate is a percentage: 20 gives the factor 1.2. Multiplying adds VAT, dividing takes it out.
double pricingVatFactor(const TankPricingSettings &settings) { return 1 + settings.kdvRate / 100; }

// The rounded rates, worked out once per pricing: rounding goes through text.
struct PricingRates {
    double usd = 0;
    double eur = 0;

    explicit PricingRates(const TankPricingSettings &settings)
        : usd(settings.displayUsdRate()), eur(settings.displayEurRate())
    {
    }
};

double pricingParameterTl(const TankPricingSettings &settings, const PricingRates &rates, const QString &key)
{
    return settings.priceParams.byKey(key).toTl(rates.usd, rates.eur);
}

// The transport price applies to each wall and footprint module, and transport_base is added once.
// With 3 layers, a perimeter of 10 and a footprint of 6, that is 3 * 10 + 6 = 36 modules times
// transport, plus the base.
double pricingShippingTl(const TankPricingInput &input, const PricingRates &rates)
{
    const TankParametersModel &tank = input.tank;
    return (tank.layerCount() * tank.perimeterInModules() + tank.footprintInModules())
            * pricingParameterTl(input.settings, rates, QStringLiteral("transport"))
        + pricingParameterTl(input.settings, rates, QStringLiteral("transport_base"));
}

// Two prices per wall module plus a fixed 10 TL per cubic metre, which depends on neither settings
// nor rates. With 30 walls, montage 100 TL, bonus 20 TL and 50 m3: 3000 + 500 + 600 = 4100 TL.
double pricingAssemblyTl(const TankPricingInput &input, const PricingRates &rates, double volumeM3)
{
    const int walls = BomWallModuleTotals::wallModuleCount(input.tank);
    return pricingParameterTl(input.settings, rates, QStringLiteral("montage")) * walls + volumeM3 * 10
        + walls * pricingParameterTl(input.settings, rates, QStringLiteral("montage_bonus"));
}

// Converts an amount typed in the display currency, VAT included, to TL without VAT. 120 USD at a
// rate of 40 and 20 percent VAT gives 4800 / 1.2 = 4000 TL. A currency other than USD or EUR is
// taken as TL.
double pricingTypedToTl(const TankPricingSettings &settings, const PricingRates &rates, double amountInclVat)
{
    double inTl = amountInclVat;
    if (settings.displayCurrency == kPricingUsd)
        inTl = amountInclVat * rates.usd;
    else if (settings.displayCurrency == kPricingEur)
        inTl = amountInclVat * rates.eur;
    return inTl / pricingVatFactor(settings);
}

// What TL amounts are divided by to show them in the display currency: 1 for "TL"; none, with
// a debug line, when the currency's rate is not above 0 (a division would give inf or NaN).
std::optional<double> pricingDisplayDivisor(const TankPricingSettings &settings, const PricingRates &rates,
                                            const char *step)
{
    double rate = 1;
    if (settings.displayCurrency == kPricingUsd)
        rate = rates.usd;
    else if (settings.displayCurrency == kPricingEur)
        rate = rates.eur;
    else
        return 1.0;
    // NaN fails this comparison as well and takes the path without a conversion.
    if (rate > 0)
        return rate;
    qDebug().noquote() << QStringLiteral("%1: the %2 rate %3 is not above 0, no conversion")
                              .arg(QLatin1String(step), settings.displayCurrency)
                              .arg(rate);
    return std::nullopt;
}

// The flags are parameters rather than read from the input's adjustments, so that staffPriceLimits
// can ask about another choice of services. The result must come from the same rates as the rest
// of the pricing.
double pricingExcludedCostTl(const TankPricingInput &input, const PricingRates &rates, double volumeM3,
                             bool isShippingExcluded, bool isAssemblyExcluded)
{
    double excluded = 0;
    if (isShippingExcluded)
        excluded += pricingShippingTl(input, rates);
    if (isAssemblyExcluded)
        excluded += pricingAssemblyTl(input, rates, volumeM3);
    return excluded;
}

// The list price: the bill with the tier's margin, less the cost of the excluded services (the
// margin stays on them), with the payment type's adjustment.
double pricingListPriceTl(const TankPricingInput &input, const TankPricingBill &bill,
                          const VolumePricingPolicy &policy, double excludedCostTl)
{
    // The margin is worked out on the full bill before the services come off. With cost 1000,
    // margin 30, excluded services 100 and a payment adjustment of -5: (1300 - 100) * 0.95 = 1140.
    const double withMargin = bill.totalCostTl * (policy.marginPercent / 100 + 1);
    return (withMargin - excludedCostTl) * (1 + input.adjustments.paymentTypeAdjustmentPercent() / 100);
}

// A floor replaces only a result that is a number below it.
double pricingRaisedToFloor(double result, double floor)
{
    return !std::isnan(result) && result < floor ? floor : result;
}

// The lowest price staff may reach: the list price less the tier's largest discount, but not under
// the cost. With list price 1140 and cost 900, a largest discount of 10 percent gives 1026; at 30
// percent the discounted price would be 798, so the cost of 900 holds.
double pricingStaffFloorTl(const VolumePricingPolicy &policy, double listPriceTl, double totalCostTl)
{
    return std::max(listPriceTl * (1 - policy.maxDiscountPercent / 100), totalCostTl);
}

// Both amounts are TL without VAT, and the cost is already reduced by the excluded services.
struct PricingCostAndPrice {
    double totalCostTl = 0;
    double finalPriceTl = 0;
};

// Without the hard block, which the callers check.
PricingCostAndPrice pricingCostAndPrice(const TankPricingInput &input, const PricingRates &rates,
                                        const TankPricingBill &bill)
{
    const TankPriceAdjustments &adjustments = input.adjustments;
    const VolumePricingPolicy policy = TankPricing::volumePricingPolicy(input, bill.volumeM3);
    const double excluded = pricingExcludedCostTl(input, rates, bill.volumeM3, adjustments.isShippingExcluded(),
                                                  adjustments.isAssemblyExcluded());
    const double totalCost = bill.totalCostTl - excluded;
    const double listPrice = pricingListPriceTl(input, bill, policy, excluded);

    // Only a typed price above 0 counts; 0 means that the price is computed. A typed price
    // bypasses the extra margin, the discounts and the additional amount below.
    if (adjustments.manualPriceInclVat() > 0) {
        // The typed price is the final price: the excluded services are already left out of
        // it, so they are not taken off again.
        const double manual = pricingTypedToTl(input.settings, rates, adjustments.manualPriceInclVat());
        // A manager's price has no floor and may lie under the cost, on this path and on the
        // computed one.
        if (input.isManager)
            return {totalCost, manual};
        return {totalCost, pricingRaisedToFloor(manual, pricingStaffFloorTl(policy, listPrice, totalCost))};
    }

    // The percentages multiply first, then the typed amounts come off or on after losing their
    // VAT. List price 1000 with 10 percent extra margin and 5 percent discount gives 1045; a typed
    // discount of 120 TL at 20 percent VAT takes off 100 and leaves 945.
    const double adjusted = listPrice * (1 + adjustments.additionalMarginPercent() / 100)
            * (1 - adjustments.discountPercent() / 100)
        - pricingTypedToTl(input.settings, rates, adjustments.discountAmountInclVat())
        + pricingTypedToTl(input.settings, rates, adjustments.additionalAmountInclVat());
    if (input.isManager)
        return {totalCost, adjusted};
    // The floor on this path is the cost alone; the tier's largest discount enters only the floor
    // of a typed price.
    return {totalCost, pricingRaisedToFloor(adjusted, totalCost)};
}

} // namespace

BomCalculatorService TankPricing::calculatorFor(const TankPricingInput &input)
{
    return BomCalculatorService(input.tank, input.settings.thicknessRules, input.settings.priceParams,
                                input.thicknessSnapshot);
}

TankPricingBill TankPricing::billFor(const TankPricingInput &input)
{
    const TankPricingSettings &settings = input.settings;
    TankPricingBill bill;
    // Goes to the generator directly instead of through the calculator's own getBomItems, which
    // would take the EUR rate and the module sizes from AppSettings rather than from this input.
    bill.items = BomItemsGenerator::getBomItems(calculatorFor(input), settings.displayUsdRate(), settings.eurRate,
                                                settings.moduleSizes);
    bill.totalCostTl = BomItemsGenerator::totalCostTl(bill.items);
    bill.volumeM3 = BomDimensionsHelper::volumeM3(input.tank, settings.moduleSizes);
    return bill;
}

VolumePricingPolicy TankPricing::volumePricingPolicy(const TankPricingInput &input, double volumeM3)
{
    return VolumePricingTierResolver::resolve(input.settings.volumePricingTiers, volumeM3);
}

// A height and area error stops pricing for anyone who is neither a manager nor the root user.
// Without a user in the input the root exception cannot apply, so the block stands.
bool TankPricing::hardBlocksPricing(const TankPricingInput &input)
{
    const TankModuleCounts counts = TankModuleCounts::of(input.tank);
    if (!TankValidator::hasHeightAreaError(counts) || input.isManager)
        return false;
    return !(input.user && UserEditPolicy::isRootUser(*input.user, input.settings.rootUserEmail));
}

double TankPricing::shippingCostTl(const TankPricingInput &input)
{
    return pricingShippingTl(input, PricingRates(input.settings));
}

double TankPricing::assemblyCostTl(const TankPricingInput &input, double volumeM3)
{
    return pricingAssemblyTl(input, PricingRates(input.settings), volumeM3);
}

// Must subtract the same services as pricingCostAndPrice, or the cost shown alone would differ
// from the one inside price. A blocked tank gives 0 here.
double TankPricing::totalCostTl(const TankPricingInput &input, const TankPricingBill &bill)
{
    if (hardBlocksPricing(input))
        return 0;
    return bill.totalCostTl
        - pricingExcludedCostTl(input, PricingRates(input.settings), bill.volumeM3,
                                input.adjustments.isShippingExcluded(), input.adjustments.isAssemblyExcluded());
}

double TankPricing::totalCostTl(const TankPricingInput &input) { return totalCostTl(input, billFor(input)); }

double TankPricing::staffMinSellingPriceTl(const TankPricingInput &input, const TankPricingBill &bill,
                                           double listPriceTl)
{
    // For a blocked tank totalCostTl is 0, so the cost no longer holds the floor up;
    // unblockedStaffFloorTl keeps the real cost.
    return pricingStaffFloorTl(volumePricingPolicy(input, bill.volumeM3), listPriceTl, totalCostTl(input, bill));
}

double TankPricing::finalPriceTl(const TankPricingInput &input, const TankPricingBill &bill)
{
    if (hardBlocksPricing(input))
        return 0;
    return pricingCostAndPrice(input, PricingRates(input.settings), bill).finalPriceTl;
}

double TankPricing::finalPriceTl(const TankPricingInput &input) { return finalPriceTl(input, billFor(input)); }

double TankPricing::typedAmountToTl(const TankPricingSettings &settings, double amountInclVat)
{
    return pricingTypedToTl(settings, PricingRates(settings), amountInclVat);
}

// 4000 TL at a rate of 40 shows as 100. Without a usable rate the result is 0, not an error.
double TankPricing::displayPriceExclVat(const TankPricingSettings &settings, double finalPriceTl)
{
    const std::optional<double> divisor =
        pricingDisplayDivisor(settings, PricingRates(settings), "Display price left at 0");
    return divisor ? finalPriceTl / *divisor : 0;
}

// Expects an amount already in the display currency, as displayPriceExclVat returns it; no rate is
// applied here.
double TankPricing::displayPriceInclVat(const TankPricingSettings &settings, double displayPriceExclVat)
{
    return displayPriceExclVat * pricingVatFactor(settings);
}

TankPricingResult TankPricing::price(const TankPricingInput &input, const TankPricingBill &bill)
{
    if (hardBlocksPricing(input))
        return {};
    const PricingRates rates(input.settings);
    const PricingCostAndPrice amounts = pricingCostAndPrice(input, rates, bill);
    const std::optional<double> divisor = pricingDisplayDivisor(input.settings, rates, "Display price left at 0");
    // A missing divisor zeroes only the two display prices; the TL amounts are still returned.
    const double exclVat = divisor ? amounts.finalPriceTl / *divisor : 0;
    return TankPricingResult{.totalCostTl = amounts.totalCostTl,
                             .finalPriceTl = amounts.finalPriceTl,
                             .displayPriceExclVat = exclVat,
                             .displayPriceInclVat = displayPriceInclVat(input.settings, exclVat)};
}

TankPricingResult TankPricing::price(const TankPricingInput &input) { return price(input, billFor(input)); }

// The limits a member of staff sees, in the display currency with VAT. The two flags come in the
// order assembly, shipping, the reverse of pricingExcludedCostTl; both are bool, so a swapped call
// would still compile.
TankStaffPriceLimits TankPricing::staffPriceLimits(const TankPricingInput &input, const TankPricingBill &bill,
                                                   bool isAssemblyExcluded, bool isShippingExcluded)
{
    const PricingRates rates(input.settings);
    const VolumePricingPolicy policy = volumePricingPolicy(input, bill.volumeM3);
    const double excluded =
        pricingExcludedCostTl(input, rates, bill.volumeM3, isShippingExcluded, isAssemblyExcluded);
    const std::optional<double> divisor =
        pricingDisplayDivisor(input.settings, rates, "Staff price limits refuse every price");
    // No finite price reaches an infinite minimum, so without a usable rate nothing can pass.
    if (!divisor)
        return {.minimumPrice = std::numeric_limits<double>::infinity(), .maximumDiscountAmount = 0};
    const double listPrice = pricingListPriceTl(input, bill, policy, excluded) / *divisor;
    const double cost = (bill.totalCostTl - excluded) / *divisor;
    const double vat = pricingVatFactor(input.settings);
    // The rule of pricingStaffFloorTl again, with VAT and in the display currency; the two must
    // change together. With list price 1000, cost 850, a largest discount of 10 percent and 20
    // percent VAT: the greater of 1080 and 1020 is 1080, which leaves a discount of 1200 - 1080 =
    // 120.
    const double minimumPrice = std::max(listPrice * (1 - policy.maxDiscountPercent / 100) * vat, cost * vat);
    const double maximumDiscount = listPrice * vat - minimumPrice;
    // When the cost lies above the list price the difference is negative and the discount becomes
    // 0. A cost of 1100 in the same example gives a minimum of 1320 against a list price of 1200.
    return {.minimumPrice = minimumPrice, .maximumDiscountAmount = maximumDiscount > 0 ? maximumDiscount : 0};
}

// The list price before the payment type's adjustment: margin on the full bill, less the excluded
// services.
double TankPricing::catalogBasePriceTl(const TankPricingInput &input, const TankPricingBill &bill)
{
    const PricingRates rates(input.settings);
    const VolumePricingPolicy policy = volumePricingPolicy(input, bill.volumeM3);
    const TankPriceAdjustments &adjustments = input.adjustments;
    const double excluded = pricingExcludedCostTl(input, rates, bill.volumeM3, adjustments.isShippingExcluded(),
                                                  adjustments.isAssemblyExcluded());
    return bill.totalCostTl * (policy.marginPercent / 100 + 1) - excluded;
}

double TankPricing::listPriceTl(const TankPricingInput &input, const TankPricingBill &bill)
{
    const PricingRates rates(input.settings);
    const VolumePricingPolicy policy = volumePricingPolicy(input, bill.volumeM3);
    const TankPriceAdjustments &adjustments = input.adjustments;
    const double excluded = pricingExcludedCostTl(input, rates, bill.volumeM3, adjustments.isShippingExcluded(),
                                                  adjustments.isAssemblyExcluded());
    return pricingListPriceTl(input, bill, policy, excluded);
}

double TankPricing::unblockedTotalCostTl(const TankPricingInput &input, const TankPricingBill &bill)
{
    return pricingCostAndPrice(input, PricingRates(input.settings), bill).totalCostTl;
}

// Neither the list price nor this cost checks the hard block, so a blocked tank still gets its
// real floor.
double TankPricing::unblockedStaffFloorTl(const TankPricingInput &input, const TankPricingBill &bill)
{
    return pricingStaffFloorTl(volumePricingPolicy(input, bill.volumeM3), listPriceTl(input, bill),
                               unblockedTotalCostTl(input, bill));
}

double TankPricing::unblockedFinalPriceTl(const TankPricingInput &input, const TankPricingBill &bill)
{
    return pricingCostAndPrice(input, PricingRates(input.settings), bill).finalPriceTl;
}

// Picks the rate as pricingDisplayDivisor does, with 1 for TL, but stays silent when the rate is
// unusable and returns nothing.
std::optional<double> TankPricing::displayRate(const TankPricingSettings &settings)
{
    const PricingRates rates(settings);
    double rate = 1;
    if (settings.displayCurrency == kPricingUsd)
        rate = rates.usd;
    else if (settings.displayCurrency == kPricingEur)
        rate = rates.eur;
    if (rate > 0)
        return rate;
    return std::nullopt;
}

} // namespace quorvalin
