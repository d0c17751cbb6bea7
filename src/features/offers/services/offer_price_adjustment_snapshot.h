#pragma once

#include <QString>

#include <optional>

namespace quorvalin {

class AppSettings;
class TankConfiguratorController;

// Turns the configurator's discount, extra margin and manual price into the values an offer
// stores, and converts amounts with VAT between currencies. Rates are the display rates rounded
// to two decimals; "TL" (and any other text) has none, so conversions to or from it leave the
// number as it is.
namespace OfferPriceAdjustmentSnapshot {

// An amount with VAT in the offer's currency, or a percentage; at most one of them above 0.
struct Capture {
    double amountInclVat = 0;
    double percent = 0;

    bool operator==(const Capture &) const = default;
};

// What the captures read, as plain values. The base price parts are read only when a manual
// price is set, since only then are they needed (they cost a bill of materials).
struct Inputs {
    QString displayCurrency;
    double displayUsdRate = 0;
    double displayEurRate = 0;
    double kdvRate = 0;
    double manualPriceInclVat = 0;
    double discountPercent = 0;
    double discountAmountInclVat = 0;
    double additionalMarginPercent = 0;
    double additionalAmountInclVat = 0;
    // The bill total in TL with the volume tier's margin.
    double listPriceTl = 0;
    double shippingCostTl = 0;
    double assemblyCostTl = 0;
    bool isShippingExcluded = false;
    bool isAssemblyExcluded = false;
    double paymentTypeAdjustmentPercent = 0;
};

Inputs readInputs(const TankConfiguratorController &configurator, const AppSettings &settings);
// From the application's configurator and settings now.
Inputs currentInputs();

// TL per unit of the currency; none for "TL" and unknown texts.
std::optional<double> rateOf(const Inputs &inputs, const QString &currency);
// 1 + VAT / 100.
double vatFactor(const Inputs &inputs);
// The price before discount and extra margin, without VAT, in the currency.
double basePriceDisplay(const Inputs &inputs, const QString &currency);
// 0 and an unchanged currency give the amount as it is.
double convertInclVatAmount(const Inputs &inputs, const QString &fromCurrency, const QString &toCurrency, double amount);

// A manual price becomes the percentage by which it lies below the base price with VAT;
// else a discount amount, converted from the display currency; else the discount percent.
Capture captureDiscount(const Inputs &inputs, const QString &offerCurrency);
// The same for the extra margin: a manual price above the base price, an amount, a percent.
Capture captureMargin(const Inputs &inputs, const QString &offerCurrency);

} // namespace OfferPriceAdjustmentSnapshot

} // namespace quorvalin
