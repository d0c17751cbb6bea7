#include "core/utils/exchange_rate_rounding.h"

#include "core/utils/fixed_point_text.h"

#include <cmath>

namespace quorvalin {

double ExchangeRateRounding::round(double value)
{
    if (!std::isfinite(value))
        return value;
    return FixedPointText::format(value, 2).toDouble();
}

} // namespace quorvalin
