#include "features/settings/utils/settings_number_field_filter.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quorvalin {
namespace {

struct NumberFilterCase {
    const char *name;
    QString typed;
    QString kept;
    QString keptDigits;
};

void PrintTo(const NumberFilterCase &c, std::ostream *out)
{
    *out << c.name;
}

class SettingsNumberFieldFilterTest : public ::testing::TestWithParam<NumberFilterCase> {};

TEST_P(SettingsNumberFieldFilterTest, KeepsOnlyTheAllowedCharacters)
{
    const NumberFilterCase &c = GetParam();
    EXPECT_EQ(SettingsNumberFieldFilter::filter(c.typed), c.kept);
    EXPECT_EQ(SettingsNumberFieldFilter::digitsOnly(c.typed), c.keptDigits);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SettingsNumberFieldFilterTest,
    ::testing::Values(NumberFilterCase{"Empty", "", "", ""},
                      NumberFilterCase{"DecimalComma", "12,5", "12,5", "125"},
                      NumberFilterCase{"DecimalPoint", "12.5", "12.5", "125"},
                      NumberFilterCase{"GroupedWithBlanks", "1 234,50", "1 234,50", "123450"},
                      NumberFilterCase{"SignsDropped", "-3+4", "34", "34"},
                      NumberFilterCase{"LettersAndUnitsDropped", "20 %abc", "20 ", "20"},
                      NumberFilterCase{"PastedWithTabAndNewline", "1\t2\n3", "1\t2\n3", "123"},
                      NumberFilterCase{"ExponentDropped", "1e5", "15", "15"},
                      NumberFilterCase{"NonAsciiDigitsDropped", QString::fromUtf8("٣4٥"), "4", "4"},
                      NumberFilterCase{"CurrencySignDropped", QString::fromUtf8("₺1.000,00"), "1.000,00", "100000"}),
    [](const ::testing::TestParamInfo<NumberFilterCase> &info) { return info.param.name; });

} // namespace
} // namespace quorvalin
