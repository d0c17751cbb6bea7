/*
 * Converts TRY amounts by dividing them by the rate of the chosen currency, and passes a missing
 * amount or unusable rate on as an empty optional.
 */
#include "features/reporting/utils/reporting_currency_converter.h"

#include <cmath>

namespace quorvalin::ReportingCurrencyConverter {

namespace {

std::optional<double> validRate(double rate)
{
    if (!std::isfinite(rate) || !(rate > 0))
        return std::nullopt;
    return rate;
}

} // namespace

std::optional<double> convertTryAmount(std::optional<double> amountTry, PriceCurrency currency, double eurRate, double usdRate)
{
    if (!amountTry)
        return std::nullopt;
    // TL has to return before the rate lookup, which yields none for TL and would lose the amount.
    if (currency == PriceCurrency::Tl)
        return amountTry;
    const std::optional<double> rate = rateForCurrency(currency, eurRate, usdRate);
    if (!rate)
        return std::nullopt;
    // The rate is finite and above 0 here; 100 TRY at a rate of 40 gives 2.5.
    return *amountTry / *rate;
}

std::optional<double> rateForCurrency(PriceCurrency currency, double eurRate, double usdRate)
{
    switch (currency) {
    case PriceCurrency::Eur:
        return validRate(eurRate);
    case PriceCurrency::Usd:
        return validRate(usdRate);
    case PriceCurrency::Tl:
        break;
    }
    return std::nullopt;
}

} // namespace quorvalin::ReportingCurrencyConverter
