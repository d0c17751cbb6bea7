#include "features/reporting/utils/reporting_currency_converter.h"

namespace quorvalin::ReportingCurrencyConverter {

std::optional<double> convertTryAmount(std::optional<double>, PriceCurrency, double, double)
{
    return std::nullopt;
}

std::optional<double> rateForCurrency(PriceCurrency, double, double)
{
    return std::nullopt;
}

} // namespace quorvalin::ReportingCurrencyConverter
