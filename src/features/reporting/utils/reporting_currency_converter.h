#pragma once

#include "features/calculator/models/price_currency.h"

#include <optional>

namespace quorvalin {

// TRY amounts in the display currency; rates are TL per unit and valid when finite and above 0.
namespace ReportingCurrencyConverter {

// TL unchanged; EUR and USD divided by their rate; none without an amount or a valid rate.
std::optional<double> convertTryAmount(std::optional<double> amountTry, PriceCurrency currency, double eurRate, double usdRate);
// The rate shown beside the currency selector: none for TL and for an invalid rate.
std::optional<double> rateForCurrency(PriceCurrency currency, double eurRate, double usdRate);

} // namespace ReportingCurrencyConverter

} // namespace quorvalin
