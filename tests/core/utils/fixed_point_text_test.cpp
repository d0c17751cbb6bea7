#include "core/utils/fixed_point_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

using namespace quorvalin;

namespace {

// What round() gives by definition: the rounded text read back (the value itself when the
// text cannot be read).
double fixedPointTextReference(double value, int digits)
{
    bool ok = false;
    const double parsed = FixedPointText::format(value, digits).toDouble(&ok);
    return ok ? parsed : value;
}

void expectFixedPointRoundMatchesText(double value, int digits)
{
    const double expected = fixedPointTextReference(value, digits);
    const double actual = FixedPointText::round(value, digits);
    // Bit for bit, so that -0.0 and 0.0 count as different.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
        << std::hexfloat << value << " / " << digits << ": " << actual << " instead of " << expected;
}

} // namespace

TEST(FixedPointTextRoundTest, givesExactlyTheValueOfTheRoundedText)
{
    struct Case {
        double value;
        int digits;
        double expected;
    };
    const Case cases[] = {
        {0.125, 2, 0.13},     // exactly half: away from zero
        {-0.125, 2, -0.13},
        {2.5, 0, 3},
        {-2.5, 0, -3},
        {0.5, 0, 1},
        {-0.5, 0, -1},
        {1.005, 2, 1.0},      // stored just below the half
        {-1.005, 2, -1.0},
        {46.005, 2, 46.01},   // stored just above
        {-46.005, 2, -46.01},
        {2.675, 2, 2.67},     // stored just below
        {1.45, 1, 1.4},       // stored just below
        {1.55, 1, 1.6},       // stored just above
        {0.95, 1, 0.9},       // stored just below
        {99.995, 2, 100.0},
        {-0.001, 2, 0.0},     // a zero result has no sign
        {-0.0, 1, 0.0},
        {0.0, 1, 0.0},
        {1.25, 1, 1.3},
        {-1.25, 1, -1.3},
        {123.4567, 3, 123.457},
        {4e-320, 2, 0.0},     // subnormal input
        {3e9, 2, 3e9},        // beyond the quick range
        {-2147483647.5, 0, -2147483648.0},
        {1e300, 1, 1e300},
    };
    for (const Case &c : cases) {
        expectFixedPointRoundMatchesText(c.value, c.digits);
        const double actual = FixedPointText::round(c.value, c.digits);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(c.expected))
            << c.value << " / " << c.digits;
    }
}

TEST(FixedPointTextRoundTest, leavesValuesThatAreNotNumbersUnchanged)
{
    EXPECT_TRUE(std::isnan(FixedPointText::round(std::nan(""), 2)));
    EXPECT_EQ(FixedPointText::round(std::numeric_limits<double>::infinity(), 2),
              std::numeric_limits<double>::infinity());
    EXPECT_EQ(FixedPointText::round(-std::numeric_limits<double>::infinity(), 0),
              -std::numeric_limits<double>::infinity());
}

TEST(FixedPointTextRoundTest, matchesTheTextOnDecimalGridsAndTheirHalves)
{
    // Every thousandth and its halfway neighbours (the .5 cases of each digit count), both signs.
    for (int i = -10000; i <= 10000; ++i) {
        const double thousandths = i / 1000.0;
        for (int digits = 0; digits <= 3; ++digits) {
            expectFixedPointRoundMatchesText(thousandths, digits);
            expectFixedPointRoundMatchesText(thousandths + 0.0005, digits);
            expectFixedPointRoundMatchesText(std::nextafter(thousandths, 1e9), digits);
            expectFixedPointRoundMatchesText(std::nextafter(thousandths, -1e9), digits);
        }
    }
}

TEST(FixedPointTextRoundTest, matchesTheTextOnProductsAndRandomValues)
{
    // Sums of products as in the bill's lengths, and random values of many sizes.
    const std::vector<double> factors{4.32, 3.12, 6.48, 5.28, 1.08, 0.48, 1.5625, 0.78125, 8, 0.0008, 1.25};
    for (const double factor : factors) {
        for (int count = 0; count <= 400; ++count) {
            for (int digits = 0; digits <= 4; ++digits)
                expectFixedPointRoundMatchesText(count * factor, digits);
        }
    }
    std::mt19937_64 random(20261216);
    std::uniform_real_distribution<double> exponent(-12, 12);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    for (int i = 0; i < 50000; ++i) {
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        expectFixedPointRoundMatchesText(value, i % 16);
    }
}
