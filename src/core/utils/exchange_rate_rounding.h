#pragma once

namespace quorvalin {

// Exchange rates are kept to two decimals, rounded as they are shown (half away from zero on
// the binary value, so 46.005 gives 46.01).
namespace ExchangeRateRounding {

double round(double value);

} // namespace ExchangeRateRounding

} // namespace quorvalin
