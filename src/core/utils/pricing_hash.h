#pragma once

#include <QHashFunctions>

#include <cstddef>

namespace quorvalin::PricingHash {

// Folds one more hash into a running seed (boost-style mixing).
inline size_t combine(size_t seed, size_t hash) noexcept
{
    return seed ^ (hash + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// Hash of a double that agrees with ==, so 0.0 and -0.0 hash alike.
inline size_t ofDouble(double value) noexcept
{
    return value == 0.0 ? 0 : ::qHash(value);
}

} // namespace quorvalin::PricingHash
