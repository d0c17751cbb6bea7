/*
 * Reads the configurator and settings once into plain Inputs, from which all later results are
 * computed. captureDiscount and captureMargin follow the same order: manual price, then amount,
 * then percentage. A manual price is measured against basePriceDisplay with VAT, while amounts go
 * through convertInclVatAmount, which passes through TL without VAT. The two captures split a
 * manual price between them: below the base it is a discount, above it a margin.
 */
#include "features/offers/services/offer_price_adjustment_snapshot.h"

#include "core/stores/app_settings.h"
#include "core/utils/exchange_rate_rounding.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/calculator/services/tank_pricing.h"

#include <QDebug>

namespace quorvalin::OfferPriceAdjustmentSnapshot {

namespace {

// A TL amount in the currency. A rate not above 0 would give an infinite amount: 0 instead,
// with one debug line, as the display prices do.
double snapshotToCurrency(const Inputs &inputs, const QString &currency, double tl)
{
    // No rate means that the amount stays in TL; a rate of 0 is a different case, handled below.
    const std::optional<double> rate = rateOf(inputs, currency);
    if (!rate)
        return tl;
    if (*rate <= 0) {
        qDebug().noquote() << "Price adjustment not converted: no exchange rate for" << currency;
        return 0;
    }
    return tl / *rate;
}

double snapshotInclVatToTlExclVat(const Inputs &inputs, const QString &currency, double amount, double factor)
{
    const std::optional<double> rate = rateOf(inputs, currency);
    return rate ? amount * *rate / factor : amount / factor;
}

} // namespace

Inputs readInputs(const TankConfiguratorController &configurator, const AppSettings &settings)
{
    Inputs inputs;
    inputs.displayCurrency = configurator.displayCurrency();
    inputs.displayUsdRate = configurator.displayUsdRate();
    inputs.displayEurRate = configurator.displayEurRate();
    inputs.kdvRate = settings.kdvRate();
    inputs.manualPriceInclVat = configurator.manualPriceInclVat();
    inputs.discountPercent = configurator.discountPercent();
    inputs.discountAmountInclVat = configurator.discountAmountInclVat();
    inputs.additionalMarginPercent = configurator.additionalMarginPercent();
    inputs.additionalAmountInclVat = configurator.additionalAmountInclVat();
    inputs.isShippingExcluded = configurator.isShippingExcluded();
    inputs.isAssemblyExcluded = configurator.isAssemblyExcluded();
    inputs.paymentTypeAdjustmentPercent = configurator.paymentTypeAdjustmentPercent();
    // Without a manual price the list, shipping and assembly costs stay 0, so basePriceDisplay
    // gives no real price for such inputs.
    if (inputs.manualPriceInclVat > 0) {
        // The bill and tier of the pricing engine, so the base price is the one the price page
        // and the configurator show.
        const TankPricingInput pricing = configurator.pricingInput();
        const TankPricingBill bill = TankPricing::billFor(pricing);
        // The tier depends on the volume in the bill, so the bill has to be made first.
        const double marginPercent = TankPricing::volumePricingPolicy(pricing, bill.volumeM3).marginPercent;
        // A bill of 100000 TL in a tier with 25 percent margin gives 100000 * 1.25 = 125000 TL.
        inputs.listPriceTl = bill.totalCostTl * (marginPercent / 100 + 1);
        inputs.shippingCostTl = TankPricing::shippingCostTl(pricing);
        inputs.assemblyCostTl = TankPricing::assemblyCostTl(pricing, bill.volumeM3);
    }
    return inputs;
}

Inputs currentInputs()
{
    return readInputs(TankConfiguratorController::instance(), AppSettings::instance());
}

std::optional<double> rateOf(const Inputs &inputs, const QString &currency)
{
    // The rate is rounded here, at the single place where conversions fetch it, so both directions
    // use the same figure.
    if (currency == QLatin1String("USD"))
        return ExchangeRateRounding::round(inputs.displayUsdRate);
    if (currency == QLatin1String("EUR"))
        return ExchangeRateRounding::round(inputs.displayEurRate);
    return std::nullopt;
}

double vatFactor(const Inputs &inputs)
{
    return 1 + inputs.kdvRate / 100;
}

double basePriceDisplay(const Inputs &inputs, const QString &currency)
{
    double tl = inputs.listPriceTl;
    if (inputs.isShippingExcluded)
        tl -= inputs.shippingCostTl;
    if (inputs.isAssemblyExcluded)
        tl -= inputs.assemblyCostTl;
    // The adjustment comes after the exclusions, so it applies only to the parts still in the
    // price. With 100000 TL, shipping of 5000 and assembly of 10000 both excluded, and 10 percent,
    // the result is 85000 * 1.1 = 93500 TL, or 2750 USD at a rate of 34.
    tl *= 1 + inputs.paymentTypeAdjustmentPercent / 100;
    return snapshotToCurrency(inputs, currency, tl);
}

double convertInclVatAmount(const Inputs &inputs, const QString &fromCurrency, const QString &toCurrency, double amount)
{
    if (amount == 0 || fromCurrency == toCurrency)
        return amount;
    const double factor = vatFactor(inputs);
    // With 20 percent VAT, 120 USD at 35 is 120 * 35 / 1.2 = 3500 TL without VAT; at 40 TL per EUR
    // that is 87.5, and with VAT again 105 EUR.
    return snapshotToCurrency(inputs, toCurrency, snapshotInclVatToTlExclVat(inputs, fromCurrency, amount, factor)) * factor;
}

Capture captureDiscount(const Inputs &inputs, const QString &offerCurrency)
{
    const double manual = inputs.manualPriceInclVat;
    if (manual > 0) {
        // The manual price is in the display currency and includes VAT, so the base is brought to
        // the same terms. The result is a percentage and needs no conversion to the offer's
        // currency.
        const double base = basePriceDisplay(inputs, inputs.displayCurrency) * vatFactor(inputs);
        // A base of 1200 and a manual price of 900 give 300 / 1200 = 25 percent. The test for a
        // base above 0 also guards the division.
        if (manual < base && base > 0)
            return {.amountInclVat = 0, .percent = (base - manual) / base * 100};
        // A manual price at or above the base is no discount; the percent and amount inputs are
        // ignored all the same, since the manual price replaces them.
        return {};
    }
    if (inputs.discountAmountInclVat > 0)
        return {.amountInclVat = convertInclVatAmount(inputs, inputs.displayCurrency, offerCurrency, inputs.discountAmountInclVat),
                .percent = 0};
    return {.amountInclVat = 0, .percent = inputs.discountPercent};
}

Capture captureMargin(const Inputs &inputs, const QString &offerCurrency)
{
    const double manual = inputs.manualPriceInclVat;
    if (manual > 0) {
        const double base = basePriceDisplay(inputs, inputs.displayCurrency) * vatFactor(inputs);
        // The mirror of captureDiscount: a base of 1200 and a manual price of 1500 give 25
        // percent. A price equal to the base leaves both captures at 0.
        if (manual > base && base > 0)
            return {.amountInclVat = 0, .percent = (manual - base) / base * 100};
        return {};
    }
    // An amount above 0 hides the percentage, so the offer never stores both.
    if (inputs.additionalAmountInclVat > 0)
        return {.amountInclVat = convertInclVatAmount(inputs, inputs.displayCurrency, offerCurrency, inputs.additionalAmountInclVat),
                .percent = 0};
    return {.amountInclVat = 0, .percent = inputs.additionalMarginPercent};
}

} // namespace quorvalin::OfferPriceAdjustmentSnapshot
