/*
 * Checks that a weight in kilograms is rounded up to the next multiple of ten and grouped for the
 * given language, and that zero, negative and not-a-number weights come out as 0.
 */
#include "features/calculator/utils/total_sheet_weight_display.h"

#include <gtest/gtest.h>

#include <limits>

using namespace quorvalin;

TEST(TotalSheetWeightDisplayTest, RoundsUpToWholeTensInTheNumberLanguage)
{
    struct Case {
        const char *language;
        double weightKg;
        const char *expected;
    };
    const Case cases[] = {
        {"en", 123.4, "130"},   {"en", 130.0, "130"},   {"en", 0.4, "10"},
        {"en", 0.0, "0"},       {"en", -5.0, "0"},      {"en", 1231.0, "1,240"},
        {"tr", 1231.0, "1.240"}, {"de", 1240.0, "1.240"},
        {"en", std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const Case &c : cases) {
        // Language and weight are streamed because the loop opens no trace scope that would name
        // the failing row.
        EXPECT_EQ(TotalSheetWeightDisplay::format(QString::fromLatin1(c.language), c.weightKg),
                  QString::fromUtf8(c.expected))
            << c.language << " " << c.weightKg;
    }
}
