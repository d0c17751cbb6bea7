#pragma once

#include <cmath>

namespace quorvalin::AppInheritedNumber {

// Whether a new inherited number must reach the dependents: when it differs, and always when
// either is NaN (NaN never equals anything).
inline bool differs(double oldValue, double newValue)
{
    return std::isnan(oldValue) || std::isnan(newValue) || oldValue != newValue;
}

} // namespace quorvalin::AppInheritedNumber
