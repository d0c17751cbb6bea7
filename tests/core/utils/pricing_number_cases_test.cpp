/*
 * Runs tables of sample numbers through rounding to text, formatting by language, strict reading
 * and percent placement. The calls depend on their arguments alone, so a case can be added or
 * moved without touching the others.
 */
#include "core/utils/fixed_point_text.h"
#include "core/utils/locale_number_helper.h"

#include <gtest/gtest.h>

using namespace quorvalin;

// The digit count is kept exactly, trailing zeros included, so 2.0 with one digit stays "2.0".
// Rounding may carry into a new place: 9.96 becomes "10.0" and 999.5 becomes "1000".
TEST(PricingNumberCasesTest, fixedPointRoundsTheExactBinaryValueHalfAwayFromZero)
{
    struct Case {
        double value;
        int digits;
        const char *expected;
    };
    const Case cases[] = {
        {0.125, 2, "0.13"},   // exact tie: away from zero
        {1.005, 2, "1.00"},   // stored just below the half
        {46.005, 2, "46.01"}, // stored just above the half
        {24.994, 2, "24.99"},
        {24.996, 2, "25.00"},
        {-0.125, 2, "-0.13"},
        {1.25, 1, "1.3"},
        {1.77, 1, "1.8"},
        {2.0, 1, "2.0"},
        {9.96, 1, "10.0"},
        {999.5, 0, "1000"},
        {3.0, 0, "3"},
    };
    // Through std::string the comparison is by content, not by pointer.
    for (const Case &c : cases)
        EXPECT_EQ(FixedPointText::format(c.value, c.digits).toStdString(), c.expected) << c.value << " to " << c.digits;
}

// An empty digit count means two decimals at most with trailing zeros removed; a given count pads
// instead, so 25 with 2 is "25.00". The unknown code xx gets the English style.
TEST(PricingNumberCasesTest, formatsInTheThreeNumberLanguages)
{
    struct Case {
        const char *lang;
        double value;
        std::optional<int> digits;
        const char *expected;
    };
    const Case cases[] = {
        {"tr", 1234567.891, std::nullopt, "1.234.567,89"},
        {"de", 1234567.891, std::nullopt, "1.234.567,89"},
        {"en", 1234567.891, std::nullopt, "1,234,567.89"},
        {"de", 1234.5, std::nullopt, "1.234,5"},
        {"de", 1234.5, 2, "1.234,50"},
        {"en", 2.0, std::nullopt, "2"},
        {"en", 2.996, std::nullopt, "3"},
        {"tr", -1234.5, std::nullopt, "-1.234,5"},
        {"en", 25, 2, "25.00"},
        {"xx", 3.5, std::nullopt, "3.5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LocaleNumberHelper::format(QString::fromLatin1(c.lang), c.value, c.digits), QString::fromUtf8(c.expected))
            << c.lang << " " << c.value;
}

// The same text can read differently by language: "1.5" is 1.5 in English but refused in Turkish,
// where the point starts a group of three digits. Digits may be missing on one side of the decimal
// character, as in ",5" and "5.", but a lone minus is no number.
TEST(PricingNumberCasesTest, parsesStrictlyPerNumberLanguage)
{
    struct Case {
        const char *lang;
        const char *input;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"tr", "1.234,56", 1234.56}, {"tr", "1,5", 1.5},         {"tr", "1.500", 1500},
        {"tr", "1.5", std::nullopt}, {"tr", "12.34,5", std::nullopt}, {"tr", "1234.567", 1234567},
        {"tr", "1,2,3", std::nullopt}, {"tr", "1.234,5.6", std::nullopt}, {"tr", "-1.234", -1234},
        {"tr", ",5", 0.5},           {"tr", "-", std::nullopt},  {"tr", "1 234", std::nullopt},
        {"tr", "1-2", std::nullopt}, {"tr", " 12,5 ", 12.5},     {"en", "1,234.56", 1234.56},
        {"en", "1,23", std::nullopt}, {"en", "1.5", 1.5},        {"en", "1.2.3", std::nullopt},
        {"en", "1,234,567", 1234567}, {"en", "", std::nullopt},  {"en", "5.", 5},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LocaleNumberHelper::tryParse(QString::fromUtf8(c.input), QString::fromLatin1(c.lang)), c.expected)
            << c.lang << " '" << c.input << "'";
}

// The caller supplies the number already formatted, and its own comma or point must survive.
TEST(PricingNumberCasesTest, placesThePercentSignPerLanguage)
{
    EXPECT_EQ(LocaleNumberHelper::formatPercentage(QStringLiteral("12,5"), QStringLiteral("tr")), QStringLiteral("%12,5"));
    EXPECT_EQ(LocaleNumberHelper::formatPercentage(QStringLiteral("12,5"), QStringLiteral("de")), QStringLiteral("12,5 %"));
    EXPECT_EQ(LocaleNumberHelper::formatPercentage(QStringLiteral("12.5"), QStringLiteral("en")), QStringLiteral("12.5%"));
}
