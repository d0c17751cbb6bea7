/*
 * Checks the finished texts of reporting figures: money, volumes, margins, shares and conversion
 * counts. Each table row holds a call that still lacks its language, plus the text expected in
 * three number styles. The parameterised test runs that call once per language, and a separate
 * test pins the character used for a missing figure. The language is passed in as an argument, so
 * no application setting has to be prepared.
 */
#include "features/reporting/utils/reporting_display_formatter.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>

namespace quorvalin {
namespace {

// Lives at namespace scope so that the lambdas in the table, which capture nothing, can use it.
constexpr double kFormatNaN = std::numeric_limits<double>::quiet_NaN();

// The texts of one figure in Turkish, German and English number style.
struct FormatCase {
    const char *name;
    // Takes the language as its parameter, so one row can be formatted repeatedly with the figure
    // and rates unchanged.
    std::function<QString(const QString &language)> format;
    const char *tr;
    const char *de;
    const char *en;
};

// Names the row in failure messages; the struct has no output operator of its own, and raw bytes
// would say nothing.
void PrintTo(const FormatCase &c, std::ostream *out)
{
    *out << c.name;
}

// Starts from an empty summary and sets only the two counts the conversion texts are checked on.
// The second count is the divisor: 3 of 12 gives 25 percent.
ReportingSummary conversionOf(std::int64_t converted, std::int64_t quotes)
{
    ReportingSummary summary = ReportingSummary::empty();
    summary.offersConverted = converted;
    summary.offers.count = quotes;
    return summary;
}

std::vector<FormatCase> formatCases()
{
    using namespace ReportingDisplayFormatter;
    // Expected values are rounded for display: 1234.5 / 46 = 26.837 becomes 26.84, and -12.25
    // becomes -12.3, the half going away from zero. The EUR rate comes before the USD rate, and TL
    // ignores both, as the row with NaN and 0 shows. With no quotes the counts still appear and
    // only the share becomes a dash, while 7 of 5 is not capped and gives 140 percent. Turkish
    // puts the percent sign first, even before a minus.
    return {
        {"an amount in TL", [](const QString &l) { return currencyAmount(1234.5, l, PriceCurrency::Tl); }, "1.234,50 TL",
         "1.234,50 TL", "1,234.50 TL"},
        {"a large amount in EUR", [](const QString &l) { return currencyAmount(1234567.891, l, PriceCurrency::Eur); },
         "1.234.567,89 EUR", "1.234.567,89 EUR", "1,234,567.89 EUR"},
        {"a negative amount", [](const QString &l) { return currencyAmount(-1234.5, l, PriceCurrency::Usd); }, "-1.234,50 USD",
         "-1.234,50 USD", "-1,234.50 USD"},
        {"no amount", [](const QString &l) { return currencyAmount(std::nullopt, l, PriceCurrency::Tl); }, "—", "—", "—"},
        {"TRY in USD at 46", [](const QString &l) { return convertedAmount(PriceCurrency::Usd, l, 1234.5, 50, 46); }, "26,84 USD",
         "26,84 USD", "26.84 USD"},
        {"TRY in EUR at 50", [](const QString &l) { return convertedAmount(PriceCurrency::Eur, l, 1234.5, 50, 46); }, "24,69 EUR",
         "24,69 EUR", "24.69 EUR"},
        {"TRY in TL", [](const QString &l) { return convertedAmount(PriceCurrency::Tl, l, 1234.5, kFormatNaN, 0); }, "1.234,50 TL",
         "1.234,50 TL", "1,234.50 TL"},
        {"USD at a rate of 0", [](const QString &l) { return convertedAmount(PriceCurrency::Usd, l, 1234.5, 50, 0); }, "—", "—", "—"},
        {"USD at a rate that is not a number", [](const QString &l) { return convertedAmount(PriceCurrency::Usd, l, 1234.5, 50, kFormatNaN); },
         "—", "—", "—"},
        {"a volume", [](const QString &l) { return volume(12.34, l); }, "12,3 m³", "12,3 m³", "12.3 m³"},
        {"a large volume", [](const QString &l) { return volume(12345.67, l); }, "12.345,7 m³", "12.345,7 m³", "12,345.7 m³"},
        {"no volume", [](const QString &l) { return volume(std::nullopt, l); }, "—", "—", "—"},
        {"a margin", [](const QString &l) { return marginPercent(25, l); }, "%25,0", "25,0 %", "25.0%"},
        {"a negative margin", [](const QString &l) { return marginPercent(-12.25, l); }, "%-12,3", "-12,3 %", "-12.3%"},
        {"no margin", [](const QString &l) { return marginPercent(std::nullopt, l); }, "—", "—", "—"},
        {"a label with its share", [](const QString &l) { return labelWithShare(QStringLiteral("Material"), l, 50); },
         "Material (%50,0)", "Material (50,0 %)", "Material (50.0%)"},
        {"a label without a share", [](const QString &l) { return labelWithShare(QStringLiteral("Material"), l, std::nullopt); },
         "Material", "Material", "Material"},
        {"3 of 12 quotes converted", [](const QString &l) { return conversionSummary(conversionOf(3, 12), l); }, "3 / 12 (%25,0)",
         "3 / 12 (25,0 %)", "3 / 12 (25.0%)"},
        {"no quotes", [](const QString &l) { return conversionSummary(conversionOf(0, 0), l); }, "0 / 0 (—)", "0 / 0 (—)",
         "0 / 0 (—)"},
        {"more converted than quoted", [](const QString &l) { return conversionRate(conversionOf(7, 5), l); }, "%140,0", "140,0 %",
         "140.0%"},
        {"counts are grouped", [](const QString &l) { return conversionSummary(conversionOf(1234, 2000), l); },
         "1.234 / 2.000 (%61,7)", "1.234 / 2.000 (61,7 %)", "1,234 / 2,000 (61.7%)"},
    };
}

class ReportingDisplayFormatterTest : public testing::TestWithParam<FormatCase> {};

TEST_P(ReportingDisplayFormatterTest, InEachNumberLanguage)
{
    const FormatCase &c = GetParam();
    // The expected texts hold characters outside ASCII, such as the dash and the raised 3, so they
    // are decoded as UTF-8.
    EXPECT_EQ(c.format(QStringLiteral("tr")), QString::fromUtf8(c.tr));
    EXPECT_EQ(c.format(QStringLiteral("de")), QString::fromUtf8(c.de));
    EXPECT_EQ(c.format(QStringLiteral("en")), QString::fromUtf8(c.en));
    // Any other language writes English style.
    EXPECT_EQ(c.format(QStringLiteral("fr")), QString::fromUtf8(c.en));
}

INSTANTIATE_TEST_SUITE_P(Figures, ReportingDisplayFormatterTest, testing::ValuesIn(formatCases()));

// The table compares the dash only with a look-alike literal in the source; this test fixes its
// code point, so a hyphen or en dash cannot slip in on both sides.
TEST(ReportingDisplayFormatterDashTest, TheMissingFigureIsOneEmDash)
{
    const QString dash = ReportingDisplayFormatter::volume(std::nullopt, QStringLiteral("en"));
    // Must stop the test on failure, because reading the first character of an empty string is out
    // of range. One QString unit is enough for this character.
    ASSERT_EQ(dash.size(), 1);
    EXPECT_EQ(dash.at(0).unicode(), 0x2014);
}

} // namespace
} // namespace quorvalin
