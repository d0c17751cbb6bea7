#include "features/settings/utils/settings_number_field_formatter.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quorvalin {
namespace {

struct NumberEditCase {
    const char *name;
    TextEditValue before;
    TextEditValue edited;
    TextEditValue installed;
};

void PrintTo(const NumberEditCase &c, std::ostream *out)
{
    *out << c.name;
}

class SettingsNumberFieldFormatterTest : public ::testing::TestWithParam<NumberEditCase> {};

TEST_P(SettingsNumberFieldFormatterTest, DropsRefusedCharactersAndKeepsTheCaretBesideItsNeighbours)
{
    const NumberEditCase &c = GetParam();
    const SettingsNumberFieldFormatter formatter;
    EXPECT_EQ(formatter.formatEditUpdate(c.before, c.edited), c.installed);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, SettingsNumberFieldFormatterTest,
    ::testing::Values(
        NumberEditCase{"DigitTyped", {"12", 2, 2}, {"123", 3, 3}, {"123", 3, 3}},
        NumberEditCase{"DecimalCommaTyped", {"12", 2, 2}, {"12,", 3, 3}, {"12,", 3, 3}},
        NumberEditCase{"DecimalPointTyped", {"12", 2, 2}, {"12.", 3, 3}, {"12.", 3, 3}},
        // A refused key changes nothing, the caret included.
        NumberEditCase{"LetterTypedInTheMiddle", {"1234", 2, 2}, {"12a34", 3, 3}, {"1234", 2, 2}},
        NumberEditCase{"MinusTypedFirst", {"5", 0, 0}, {"-5", 1, 1}, {"5", 0, 0}},
        // A paste keeps what it may and the caret ends after the pasted part.
        NumberEditCase{"PastedAmountWithCurrency", {"", 0, 0}, {QString::fromUtf8("₺1.250,75 TL"), 12, 12}, {"1.250,75 ", 9, 9}},
        NumberEditCase{"PastedIntoTheMiddle", {"19", 1, 1}, {"1+2e3-9", 6, 6}, {"1239", 3, 3}},
        NumberEditCase{"SelectionKeptAcrossDroppedText", {"x", 0, 0}, {"a1b2c", 1, 4}, {"12", 0, 2}}),
    [](const ::testing::TestParamInfo<NumberEditCase> &info) { return info.param.name; });

} // namespace
} // namespace quorvalin
