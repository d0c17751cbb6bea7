/*
 * Turns the state of a price adjustment, its pricing input, bill and typed texts, into a preview
 * price, the limits of the discount and manual price cards, and their messages. TankPricing
 * supplies prices in TL, which are converted to the display currency and then given VAT, while
 * typed amounts are taken as display currency with VAT. figures runs the whole chain for one
 * state. Staff are held to a minimum price, whereas a manager may go below cost and gets a flag
 * for it.
 */
#include "features/offers/utils/price_adjustment_pricing.h"

#include "core/utils/locale_number_helper.h"
#include "features/calculator/services/tank_pricing.h"
#include "features/calculator/utils/tank_configurator_price_validation.h"
#include "features/offers/utils/price_adjustment_texts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorvalin {

namespace {

// A state without a bill is priced with an empty one, so the callers need no null check. The empty
// bill is static because a reference to it is returned.
const TankPricingBill &pricingBill(const PriceAdjustmentPricingState &state)
{
    static const TankPricingBill empty;
    return state.bill ? *state.bill : empty;
}

// The state's input with another manual price and discount amount.
TankPricingInput inputWith(const PriceAdjustmentPricingState &state, double manualPriceInclVat,
                           double discountAmountInclVat)
{
    TankPricingInput input = state.pricing;
    // The adjustments are unpacked, changed and rebuilt inside the copy, so the state stays as it
    // was and its other adjustments still count.
    TankPriceAdjustments::Fields fields = input.adjustments.fields();
    fields.manualPriceInclVat = manualPriceInclVat;
    fields.discountAmountInclVat = discountAmountInclVat;
    input.adjustments = TankPriceAdjustments(fields);
    return input;
}

bool isShippingExcluded(const PriceAdjustmentPricingState &state)
{
    return state.pricing.adjustments.isShippingExcluded();
}

bool isAssemblyExcluded(const PriceAdjustmentPricingState &state)
{
    return state.pricing.adjustments.isAssemblyExcluded();
}

double clampedFraction(double fraction) { return std::clamp(fraction, 0.0, 1.0); }

// A percentage such as 20, not a fraction, chosen by the volume of the bill.
double maxDiscountPercentOfTier(const PriceAdjustmentPricingState &state)
{
    return TankPricing::volumePricingPolicy(state.pricing, pricingBill(state).volumeM3).maxDiscountPercent;
}

} // namespace

// Adding VAT to a price of 1 gives the factor itself, which buildViewData uses to take VAT out of
// a typed price.
double PriceAdjustmentPricing::vatFactor(const PriceAdjustmentPricingState &state)
{
    return TankPricing::displayPriceInclVat(state.pricing.settings, 1);
}

std::optional<double> PriceAdjustmentPricing::displayRate(const PriceAdjustmentPricingState &state)
{
    return TankPricing::displayRate(state.pricing.settings);
}

// The rate is TL per unit of the display currency: 1000 TL at a rate of 40 give 25. Without a rate
// the result is 0, not the TL amount, so a 0 from here can also mean that no rate is known.
double PriceAdjustmentPricing::convertTlToDisplay(const PriceAdjustmentPricingState &state, double amountTl)
{
    const std::optional<double> rate = displayRate(state);
    return rate ? amountTl / *rate : 0;
}

double PriceAdjustmentPricing::convertDisplayAmountToTl(const PriceAdjustmentPricingState &state, double amount)
{
    const std::optional<double> rate = displayRate(state);
    return rate ? amount * *rate : 0;
}

double PriceAdjustmentPricing::catalogBasePriceTl(const PriceAdjustmentPricingState &state)
{
    return TankPricing::catalogBasePriceTl(state.pricing, pricingBill(state));
}

double PriceAdjustmentPricing::adjustedBasePriceTl(const PriceAdjustmentPricingState &state)
{
    return TankPricing::listPriceTl(state.pricing, pricingBill(state));
}

double PriceAdjustmentPricing::previewCostTl(const PriceAdjustmentPricingState &state)
{
    return TankPricing::unblockedTotalCostTl(state.pricing, pricingBill(state));
}

// Staff prices are raised to the cost: at a cost of 1000, a price of 900 becomes 1000 and 1200
// stays. A manager's price passes unchanged.
double PriceAdjustmentPricing::applyStaffCostFloor(const PriceAdjustmentPricingState &state, double priceTl)
{
    if (state.pricing.isManager)
        return priceTl;
    return std::max(priceTl, previewCostTl(state));
}

double PriceAdjustmentPricing::staffPreviewFloorTl(const PriceAdjustmentPricingState &state)
{
    return TankPricing::unblockedStaffFloorTl(state.pricing, pricingBill(state));
}

double PriceAdjustmentPricing::basePriceDisplay(const PriceAdjustmentPricingState &state)
{
    return convertTlToDisplay(state, adjustedBasePriceTl(state));
}

double PriceAdjustmentPricing::costInDisplay(const PriceAdjustmentPricingState &state)
{
    return convertTlToDisplay(state, previewCostTl(state));
}

double PriceAdjustmentPricing::baseInclVat(const PriceAdjustmentPricingState &state)
{
    return TankPricing::displayPriceInclVat(state.pricing.settings, basePriceDisplay(state));
}

// For a manager this is the cost with VAT, which serves as a reference for the cards;
// discountAmountCap and manualPriceLowerBound do not hold a manager to it. For staff it is the
// minimum from TankPricing, used without further conversion.
double PriceAdjustmentPricing::minAllowedInclVat(const PriceAdjustmentPricingState &state)
{
    if (state.pricing.isManager)
        return TankPricing::displayPriceInclVat(state.pricing.settings, costInDisplay(state));
    return TankPricing::staffPriceLimits(state.pricing, pricingBill(state), isAssemblyExcluded(state),
                                         isShippingExcluded(state))
        .minimumPrice;
}

// The number language decides how the text is read; the result is empty when it cannot be read as
// a number.
std::optional<double> PriceAdjustmentPricing::parseAmount(const PriceAdjustmentPricingState &state, const QString &text)
{
    return LocaleNumberHelper::tryParse(text, state.numberLanguage);
}

PriceAdjustmentPreview PriceAdjustmentPricing::calculatePreview(const PriceAdjustmentPricingState &state)
{
    const std::optional<double> typed = parseAmount(state, state.manualPriceText);
    // The preview follows the typed text, not the manual price held in the adjustments. A price
    // that is unreadable, not above 0 or not valid becomes 0, which means no manual price, so the
    // preview falls back to the calculated one.
    const double manual = typed && *typed > 0 && isManualPriceValid(state) ? *typed : 0;
    const TankPricingInput input = inputWith(state, manual, state.pricing.adjustments.discountAmountInclVat());
    const double finalPriceTl = TankPricing::unblockedFinalPriceTl(input, pricingBill(state));
    const double exclVat = convertTlToDisplay(state, finalPriceTl);
    return {.exclVat = exclVat,
            .inclVat = TankPricing::displayPriceInclVat(state.pricing.settings, exclVat),
            .finalPriceTl = finalPriceTl};
}

// The manual price is set to 0 so that the figure shows the discount. The amount is not validated
// here, which lets buildViewData test one that the field rules would refuse.
double PriceAdjustmentPricing::previewExclVatForDiscountAmount(const PriceAdjustmentPricingState &state,
                                                               double discountAmountInclVat)
{
    const TankPricingInput input = inputWith(state, 0, discountAmountInclVat);
    return convertTlToDisplay(state, TankPricing::unblockedFinalPriceTl(input, pricingBill(state)));
}

bool PriceAdjustmentPricing::isDiscountAmountValid(const PriceAdjustmentPricingState &state)
{
    // An empty field means no discount and is valid. Text that cannot be read is not treated as
    // empty: it reaches the validation as an absent amount.
    if (state.discountAmountText.isEmpty())
        return true;
    return TankConfiguratorPriceValidation::isDiscountAmountValid(state.pricing, pricingBill(state),
                                                                  isAssemblyExcluded(state), isShippingExcluded(state),
                                                                  parseAmount(state, state.discountAmountText));
}

bool PriceAdjustmentPricing::isAmountValid(const PriceAdjustmentPricingState &state)
{
    if (state.additionalAmountText.isEmpty())
        return true;
    // There is no upper limit, and 0 is valid; a negative amount or unreadable text is not.
    const std::optional<double> amount = parseAmount(state, state.additionalAmountText);
    return amount && *amount >= 0;
}

bool PriceAdjustmentPricing::isManualPriceValid(const PriceAdjustmentPricingState &state)
{
    if (state.manualPriceText.isEmpty())
        return true;
    return TankConfiguratorPriceValidation::isManualPriceValid(state.pricing, pricingBill(state),
                                                               isAssemblyExcluded(state), isShippingExcluded(state),
                                                               parseAmount(state, state.manualPriceText));
}

PriceAdjustmentViewData PriceAdjustmentPricing::buildViewData(const PriceAdjustmentPricingState &state)
{
    const PriceAdjustmentPreview preview = calculatePreview(state);
    const QString currency = state.pricing.settings.displayCurrency;
    const double costDisplay = costInDisplay(state);
    // What was typed, before the field rules limit it.
    double tested = preview.exclVat;
    // A manual price goes before a discount amount, and without either the preview is tested. The
    // preview alone would miss a manual price that is too low, since calculatePreview drops an
    // invalid one. The entry includes VAT and the cost does not, so 1200 at a factor of 1.2 is
    // tested as 1000.
    if (state.manualPriceEntry > 0) {
        tested = state.manualPriceEntry / vatFactor(state);
    } else if (const std::optional<double> discount = parseAmount(state, state.discountAmountText);
               discount && *discount > 0) {
        tested = previewExclVatForDiscountAmount(state, *discount);
    }
    // Only a manager can get the below-cost flag. A cost of 0, which is also what a missing
    // display rate gives, never raises it.
    return {.currency = currency,
            .priceExclVat = preview.exclVat,
            .priceInclVat = preview.inclVat,
            .currencySymbol = currencySymbol(currency),
            .isBelowCost = state.pricing.isManager && tested < costDisplay && costDisplay > 0};
}

PriceAdjustmentDiscountCardLimits PriceAdjustmentPricing::discountCardLimits(const PriceAdjustmentPricingState &state,
                                                                             const PriceAdjustmentViewData &view)
{
    const bool isManager = state.pricing.isManager;
    const double base = baseInclVat(state);
    const double minimum = minAllowedInclVat(state);
    PriceAdjustmentDiscountCardLimits limits;
    if (isManager) {
        limits.maxPercent = 100;
    } else if (base > 0) {
        // Where the tier's discount binds the maximum is that discount itself: the ratio of
        // the limits would give 19.999… for 20 and refuse the preset that reaches it.
        const double tierFloorTl = adjustedBasePriceTl(state) * (1 - maxDiscountPercentOfTier(state) / 100);
        // With a base of 1000 TL and a tier discount of 20 percent the tier floor is 800. A cost
        // of 700 leaves the tier as the limit, so the maximum is 20. A cost of 900 is reached
        // first, and the maximum then comes from the minimum price: a minimum at 90 percent of the
        // base gives 10.
        const double costTl = previewCostTl(state);
        // Equal floors may differ in the last bit: the tier's discount is still the limit.
        if (tierFloorTl >= costTl - std::abs(costTl) * 1e-12)
            limits.maxPercent = std::clamp(maxDiscountPercentOfTier(state), 0.0, 100.0);
        else
            limits.maxPercent = clampedFraction(1 - minimum / base) * 100;
    }
    // A minimum above the base leaves no room for a discount, so the amount becomes 0 instead of
    // negative.
    const double maxAmount = base - minimum;
    limits.maxAmountInclVat = maxAmount > 0 ? maxAmount : 0;
    const std::optional<double> typed = parseAmount(state, state.discountAmountText);
    // A manager may type more than this amount without exceeding a maximum; the error then comes
    // from the below-cost flag or the validation.
    limits.exceedsMax = !isManager && typed && *typed > 0 && *typed > limits.maxAmountInclVat;
    // The below-cost flag may stem from a manual price, so it counts as an error of this card only
    // while a discount above 0 is typed.
    limits.hasError = limits.exceedsMax || (view.isBelowCost && typed && *typed > 0) || !isDiscountAmountValid(state);
    return limits;
}

PriceAdjustmentManualPriceCardLimits
PriceAdjustmentPricing::manualPriceCardLimits(const PriceAdjustmentPricingState &state,
                                              const PriceAdjustmentViewData &view)
{
    const double base = baseInclVat(state);
    const double minimum = minAllowedInclVat(state);
    const std::optional<double> typed = parseAmount(state, state.manualPriceText);
    PriceAdjustmentManualPriceCardLimits limits;
    limits.minAllowedInclVat = minimum;
    // A fraction from 0 to 1, unlike the percentage of the discount card: a base of 1200 and a
    // minimum of 900 give 0.25. The test of the base avoids dividing by 0.
    limits.maxDiscountFraction = base > 0 ? clampedFraction(1 - minimum / base) : 0;
    limits.comparisonText =
        PriceAdjustmentTexts::manualPriceComparisonText(state.numberLanguage, typed ? *typed : 0, base);
    limits.isBelowMin = !state.pricing.isManager && typed && *typed > 0 && *typed < minimum;
    limits.hasError =
        limits.isBelowMin || (view.isBelowCost && state.manualPriceEntry > 0) || !isManualPriceValid(state);
    // Follows the manual price already held in the adjustments, not the text being typed.
    limits.isActive = state.pricing.adjustments.manualPriceInclVat() > 0;
    return limits;
}

// Staff may take off the gap between base and minimum, so 1200 and 900 give 300. A manager may
// take off the whole base, which is more than the maxAmountInclVat of the card when there is a
// cost.
double PriceAdjustmentPricing::discountAmountCap(const PriceAdjustmentPricingState &state)
{
    const double base = baseInclVat(state);
    const double cap = state.pricing.isManager ? base : base - minAllowedInclVat(state);
    return cap > 0 ? cap : 0;
}

// For a manager 0 means that there is no lower bound.
double PriceAdjustmentPricing::manualPriceLowerBound(const PriceAdjustmentPricingState &state)
{
    return state.pricing.isManager ? 0 : minAllowedInclVat(state);
}

PriceAdjustmentFigures PriceAdjustmentPricing::figures(const PriceAdjustmentPricingState &state)
{
    PriceAdjustmentFigures result;
    result.preview = calculatePreview(state);
    // Built before the two cards, since both read isBelowCost from it.
    result.view = buildViewData(state);
    result.discount = discountCardLimits(state, result.view);
    result.manual = manualPriceCardLimits(state, result.view);
    result.isDiscountAmountValid = isDiscountAmountValid(state);
    result.isAmountValid = isAmountValid(state);
    result.isManualPriceValid = isManualPriceValid(state);
    const QString &currency = result.view.currency;
    // Only an amount above the maximum gets a text; the other discount errors show in hasError
    // alone.
    if (result.discount.exceedsMax)
        result.discountErrorText = PriceAdjustmentTexts::discountAmountMaxError(currency, state.numberLanguage,
                                                                                result.discount.maxAmountInclVat);
    result.manualMinLabel = PriceAdjustmentTexts::manualPriceMinLabel(currency, state.numberLanguage, result.manual);
    result.manualErrorText =
        PriceAdjustmentTexts::manualPriceErrorText(currency, state.numberLanguage, result.manual).value_or(QString());
    return result;
}

// The comparison is exact, and any code other than these two, an empty one included, gets the lira
// sign.
QString PriceAdjustmentPricing::currencySymbol(const QString &currency)
{
    if (currency == QLatin1String("USD"))
        return QStringLiteral("$");
    if (currency == QLatin1String("EUR"))
        return QStringLiteral("€");
    return QStringLiteral("₺");
}

} // namespace quorvalin
