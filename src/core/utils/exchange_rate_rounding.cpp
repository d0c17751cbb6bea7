/*
 * Rounds an exchange rate to two decimals through the shared FixedPointText rounding.
 */
#include "core/utils/exchange_rate_rounding.h"

#include "core/utils/fixed_point_text.h"

namespace quorvalin {

double ExchangeRateRounding::round(double value)
{
    return FixedPointText::round(value, 2);
}

} // namespace quorvalin
