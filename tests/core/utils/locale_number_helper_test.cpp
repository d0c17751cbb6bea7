/*
 * Checks the path of a number from double to text and back: fixed-point rounding, grouping in the
 * Turkish, German and English styles, strict reading, and the rewriting of a field while someone
 * types. Rounding works on the exact binary value and goes half away from zero, and the same
 * results reappear in the locale, currency and exchange rate tests. Where a language matters it is
 * passed in with the call, so the tests share no state and can run in any order.
 */
#include "core/utils/currency_formatter.h"
#include "core/utils/exchange_rate_rounding.h"
#include "core/utils/fixed_point_text.h"
#include "core/utils/locale_number_formatter.h"
#include "core/utils/locale_number_helper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace quorvalin;

// Most decimal fractions have no exact double, so the expected text follows the stored value:
// 1.005 is stored as about 1.00499999999999990 and gives 1.00, while 0.125 is exact and a real
// tie. The text has no exponent even for 1e21, and asking for 20 digits shows the stored digits of
// 0.1.
TEST(FixedPointTextTest, roundsHalfAwayFromZeroOnTheBinaryValue)
{
    struct Case {
        double value;
        int digits;
        const char *expected;
    };
    const Case cases[] = {
        {0.125, 2, "0.13"},   // exactly half: away from zero (printf gives 0.12)
        {-0.125, 2, "-0.13"},
        {0.375, 2, "0.38"},
        {2.5, 0, "3"},        // printf gives 2
        {-2.5, 0, "-3"},
        {1234.5, 0, "1235"},  // printf gives 1234
        {1.005, 2, "1.00"},   // stored just below the half
        {46.005, 2, "46.01"}, // stored just above
        {0.995, 2, "0.99"},
        {9.995, 2, "9.99"},
        {99.995, 2, "100.00"},
        {9.5, 0, "10"},
        {999999.995, 2, "999999.99"},
        {0.0, 2, "0.00"},
        {-0.0, 0, "0"},
        {-0.001, 2, "0.00"},  // no sign on a zero result
        {1e21, 1, "1000000000000000000000.0"},
        {123.456, 5, "123.45600"},
        {0.1, 20, "0.10000000000000000555"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FixedPointText::format(c.value, c.digits), QLatin1String(c.expected)) << c.value << " / " << c.digits;
}

TEST(LocaleNumberHelperTest, formatsInTheThreeStyles)
{
    struct Case {
        double value;
        std::optional<int> digits;
        const char *tr;
        const char *de;
        const char *en;
    };
    const Case cases[] = {
        {1234567.891, std::nullopt, "1.234.567,89", "1.234.567,89", "1,234,567.89"},
        {1234.5, std::nullopt, "1.234,5", "1.234,5", "1,234.5"},
        {1234.5, 2, "1.234,50", "1.234,50", "1,234.50"},
        {1234.5, 0, "1.235", "1.235", "1,235"},
        {0.125, std::nullopt, "0,13", "0,13", "0.13"},
        {0.125, 2, "0,13", "0,13", "0.13"},
        {2.0, std::nullopt, "2", "2", "2"},
        {2.50, std::nullopt, "2,5", "2,5", "2.5"},
        {2.996, std::nullopt, "3", "3", "3"},
        {2.004, std::nullopt, "2", "2", "2"},
        {-1234.5, std::nullopt, "-1.234,5", "-1.234,5", "-1,234.5"},
        {-999.999, std::nullopt, "-1.000", "-1.000", "-1,000"},
        {100000, std::nullopt, "100.000", "100.000", "100,000"},
        {999.995, std::nullopt, "1.000", "1.000", "1,000"},           // stored just above the half
        {999999.995, std::nullopt, "999.999,99", "999.999,99", "999,999.99"}, // just below
        {12, 2, "12,00", "12,00", "12.00"},
        {0.5, std::nullopt, "0,5", "0,5", "0.5"},
        {-0.001, std::nullopt, "0", "0", "0"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(LocaleNumberHelper::format(QStringLiteral("tr"), c.value, c.digits), QLatin1String(c.tr)) << c.value;
        EXPECT_EQ(LocaleNumberHelper::format(QStringLiteral("de"), c.value, c.digits), QLatin1String(c.de)) << c.value;
        EXPECT_EQ(LocaleNumberHelper::format(QStringLiteral("en"), c.value, c.digits), QLatin1String(c.en)) << c.value;
    }
    // Any other code is English style; the comparison is exact.
    EXPECT_EQ(LocaleNumberHelper::format(QStringLiteral("fr"), 1234.5), QStringLiteral("1,234.5"));
    // An upper-case TR is not taken as Turkish here, whereas the casing helpers of
    // LabelTranslation do accept it.
    EXPECT_EQ(LocaleNumberHelper::format(QStringLiteral("TR"), 1234.5), QStringLiteral("1,234.5"));
    // Not-a-number has no digits to group, so the shared text of FixedPointText is expected in
    // place of a styled number.
    EXPECT_EQ(LocaleNumberHelper::format(QStringLiteral("tr"), std::nan("")), FixedPointText::notANumberText());
}

// The whole text must fit the style, otherwise the result is an empty optional and not a partly
// read number. Group characters may be left out, but after one exactly three digits must follow:
// "1.500" is 1500 in Turkish, while "1.5" is refused. Blanks around the number are dropped, those
// inside it are not accepted.
TEST(LocaleNumberHelperTest, parsesStrictly)
{
    struct Case {
        const char *text;
        const char *language;
        std::optional<double> expected;
    };
    const std::optional<double> none;
    const Case cases[] = {
        {"1.234,56", "tr", 1234.56},
        {"1,5", "tr", 1.5},
        {"1.500", "tr", 1500},
        {"1.5", "tr", none},       // a group after a point needs three digits
        {"12.34,5", "tr", none},
        {"1234.567", "tr", 1234567}, // the first group may be long
        {"1,2,3", "tr", none},
        {"1.234,5.6", "tr", none},
        {"-1.234", "tr", -1234},
        {",5", "tr", 0.5},
        {"5,", "tr", 5},
        {"-,5", "tr", -0.5},
        {"-", "tr", none},
        {",", "tr", none},
        {"1 234", "tr", none},
        {"1-2", "tr", none},
        {".234", "tr", none},
        {"1..234", "tr", none},
        {"1.234.", "tr", none},
        {"  1.234,5 ", "tr", 1234.5},
        {"", "tr", none},
        {"   ", "tr", none},
        {"+5", "tr", none},
        {"1e5", "tr", none},
        {"1.234,56", "de", 1234.56},
        {"1,234.56", "de", none},
        {"1,234.56", "en", 1234.56},
        {"1,23", "en", none},
        {"1.5", "en", 1.5},
        {"1.2.3", "en", none},
        {"1,234,567", "en", 1234567},
        {"1,234.5,6", "en", none},
        {".5", "en", 0.5},
        {"-1,234.5", "en", -1234.5},
        {"1,5", "xx", none}, // other codes read English style
        {"1.5", "xx", 1.5},
        {"0012", "en", 12},
    };
    for (const Case &c : cases) {
        const std::optional<double> parsed =
            LocaleNumberHelper::tryParse(QString::fromUtf8(c.text), QString::fromUtf8(c.language));
        // Compares presence and value together, and the value without tolerance.
        EXPECT_EQ(parsed, c.expected) << '"' << c.text << "\" in " << c.language;
    }
}

// The values have at most two decimals, so formatting with two digits loses nothing and the same
// double must come back. A value such as 0.125 would not do here: it is written as 0.13.
TEST(LocaleNumberHelperTest, formattedNumbersParseBack)
{
    for (const char *language : {"tr", "de", "en"}) {
        for (double value : {0.0, 0.5, 12.25, -1234.5, 1234567.89, 1e9}) {
            const QString text = LocaleNumberHelper::format(QLatin1String(language), value, 2);
            EXPECT_EQ(LocaleNumberHelper::tryParse(text, QLatin1String(language)), value) << text.toStdString();
        }
    }
}

// The number arrives as finished text and its decimal character is left alone; just the sign is
// placed. Turkish puts it in front, German behind a blank, and other codes directly behind the
// number.
TEST(LocaleNumberHelperTest, placesThePercentSignPerLanguage)
{
    EXPECT_EQ(LocaleNumberHelper::formatPercentage(QStringLiteral("12,5"), QStringLiteral("tr")), QStringLiteral("%12,5"));
    EXPECT_EQ(LocaleNumberHelper::formatPercentage(QStringLiteral("12,5"), QStringLiteral("de")), QStringLiteral("12,5 %"));
    EXPECT_EQ(LocaleNumberHelper::formatPercentage(QStringLiteral("12.5"), QStringLiteral("en")), QStringLiteral("12.5%"));
    EXPECT_EQ(LocaleNumberHelper::formatPercentage(QStringLiteral("12.5"), QStringLiteral("fr")), QStringLiteral("12.5%"));
}

// Typed group characters are thrown away and set again from the digits, so "1,234,5" in English
// becomes "12,345". Decimals beyond the second are cut, not rounded: "1234,567" shows "1.234,56".
// A trailing decimal character stays, so that typing can go on, and a second one refuses the edit.
// Minus signs and letters are dropped.
TEST(LocaleNumberFormatterTest, keepsTheFieldInStyleWhileTyping)
{
    struct Case {
        const char *language;
        const char *typed;
        const char *shown; // nullptr: refused, the old value stays
    };
    const Case cases[] = {
        {"tr", "1234,567", "1.234,56"},
        {"tr", "12,5,", nullptr},
        {"tr", "-12", "12"},
        {"tr", "0012", "0.012"},
        {"tr", ",5", ",5"},
        {"tr", "1.2.3.4", "1.234"},     // typed group characters are set afresh
        {"tr", "12a3 b", "123"},
        {"tr", "1234,", "1.234,"},
        {"tr", "", ""},
        {"de", "1234567,891", "1.234.567,89"},
        {"en", "1234.5", "1,234.5"},
        {"en", "1,234,5", "12,345"},
        {"en", "1.2.3", nullptr},
        {"en", "12,5", "125"},
    };
    // What a refused edit must return. An accepted edit is expected with its caret at the end,
    // whatever position was typed at.
    const TextEditValue oldValue{QStringLiteral("1.234"), 2, 2};
    for (const Case &c : cases) {
        const LocaleNumberFormatter formatter{QString::fromUtf8(c.language)};
        const TextEditValue typed{QString::fromUtf8(c.typed), 1, 1};
        const TextEditValue result = formatter.formatEditUpdate(oldValue, typed);
        // A null pointer marks a refusal and differs from the empty string, which stands for an
        // emptied field that is accepted. Without this branch a null would be compared as an empty
        // text.
        if (!c.shown) {
            EXPECT_EQ(result, oldValue) << c.typed;
            continue;
        }
        EXPECT_EQ(result, TextEditValue::withCaretAtEnd(QString::fromUtf8(c.shown))) << c.typed;
    }
}

// There is no language argument: amounts have a point between groups, a comma and two decimals,
// zeros included. An amount that rounds to zero loses its minus, as -0.004 shows.
TEST(CurrencyFormatterTest, oneStyleInEveryLanguage)
{
    struct Case {
        double value;
        const char *expected;
    };
    const Case cases[] = {
        {1234.5, "1.234,50"},
        {-1234.5, "-1.234,50"},
        {0, "0,00"},
        {0.125, "0,13"},
        {1.005, "1,00"},
        {999999.995, "999.999,99"},
        {1234567.891, "1.234.567,89"},
        {-0.004, "0,00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CurrencyFormatter::format(c.value), QString::fromUtf8(c.expected)) << c.value;
}

// Compared without tolerance, so the result must be the very double that the two-decimal literal
// gives: 46.204999 rounds to 46.20 and must equal 46.2.
TEST(ExchangeRateRoundingTest, roundsToTwoDecimalsLikeTheDisplay)
{
    EXPECT_EQ(ExchangeRateRounding::round(46.204999), 46.2);
    EXPECT_EQ(ExchangeRateRounding::round(46.005), 46.01);
    EXPECT_EQ(ExchangeRateRounding::round(1.005), 1.0);
    EXPECT_EQ(ExchangeRateRounding::round(0.125), 0.13);
    EXPECT_EQ(ExchangeRateRounding::round(-0.125), -0.13);
    EXPECT_EQ(ExchangeRateRounding::round(38.1234), 38.12);
    // NaN is unequal to itself, so an equality check could not show that it passes through.
    EXPECT_TRUE(std::isnan(ExchangeRateRounding::round(std::nan(""))));
}

// The text is read in the first language and written in the second: "1.234,5" is 1234.5 in Turkish
// and becomes "1,234.5" in English. "1.08" does not read as Turkish, since a group needs three
// digits, and so comes back untouched. The optional last argument fixes the decimals.
TEST(LocaleNumberHelperTest, reformatsTextsThatReadAndKeepsTheOthersAsTyped)
{
    EXPECT_EQ(LocaleNumberHelper::reformat(QStringLiteral("1.234,5"), QStringLiteral("tr"), QStringLiteral("en")), "1,234.5");
    EXPECT_EQ(LocaleNumberHelper::reformat(QStringLiteral("46,5"), QStringLiteral("de"), QStringLiteral("en"), 2), "46.50");
    EXPECT_EQ(LocaleNumberHelper::reformat(QStringLiteral("1.08"), QStringLiteral("tr"), QStringLiteral("en")), "1.08");
    EXPECT_EQ(LocaleNumberHelper::reformat(QString(), QStringLiteral("en"), QStringLiteral("tr")), "");
}
