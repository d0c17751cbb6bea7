#pragma once

#include <cstdint>

namespace quorvalin {

// The frost texture's own generator (SplitMix64): integer arithmetic only, so a seed gives the
// same numbers with every compiler and library, unlike the std distributions.
class AppFrostNoiseRandom {
public:
    // Uniform numbers in [0, 1) are handed out as 24-bit fractions: value / 2^24.
    static constexpr int kFractionBits = 24;

    explicit constexpr AppFrostNoiseRandom(std::uint64_t seed)
        : m_state(seed)
    {
    }

    constexpr std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // The next uniform number in [0, 1), as a fraction of 2^24.
    constexpr std::uint32_t nextFraction() { return static_cast<std::uint32_t>(next() >> (64 - kFractionBits)); }

private:
    std::uint64_t m_state;
};

} // namespace quorvalin
