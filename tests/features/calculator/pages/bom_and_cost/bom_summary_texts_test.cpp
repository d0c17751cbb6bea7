/*
 * Pins the two summary lines as whole strings, including separators, rounding and digit grouping.
 * Numbers follow the language passed to the call, while the status word follows the interface
 * language set through TranslationLanguage, and the second test mixes the two on purpose.
 */
#include "features/calculator/pages/bom_and_cost/bom_summary_texts.h"

#include "core/utils/translation_language.h"

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(BomSummaryTextsTest, VolumeLineWritesTheModuleLayoutWithHalfModulesInTheNumberLanguage)
{
    // A half module is half a position, as on the offer and order screens: 4 × 2.5 × 2, never
    // 4 × 3 × 2, which reads as a larger tank.
    const struct {
        const char *language;
        // Volumes are rounded or padded to two decimals: 10.077696 becomes 10.08 and 1234.5
        // becomes 1.234,50 in German.
        double volume;
        TankParametersModel::Fields tank;
        const char *expected;
    } cases[] = {
        {"en", 10.077696, {.aFull = 2, .bFull = 2, .hFull = 2}, "10.08 m³ · 2 × 2 × 2"},
        {"en", 22.7, {.aFull = 4, .bFull = 2, .hFull = 2, .bHalf = 1}, "22.70 m³ · 4 × 2.5 × 2"},
        {"tr", 22.7, {.aFull = 4, .bFull = 2, .hFull = 2, .bHalf = 1}, "22,70 m³ · 4 × 2,5 × 2"},
        {"tr", 23.62, {.aFull = 3, .bFull = 2, .hFull = 2, .bHalf = 1, .hHalf = 1}, "23,62 m³ · 3 × 2,5 × 2,5"},
        {"de", 1234.5, {.aFull = 3, .bFull = 1, .hFull = 4, .aHalf = 1}, "1.234,50 m³ · 3,5 × 1 × 4"},
        {"en", 1234.5, {.aFull = 3, .bFull = 1, .hFull = 4, .aHalf = 1}, "1,234.50 m³ · 3.5 × 1 × 4"},
        {"en", 0, {}, "0.00 m³ · 0 × 0 × 0"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(BomSummaryTexts::volumeLine(QString::fromLatin1(c.language), c.volume, TankParametersModel(c.tank)),
                  QString::fromUtf8(c.expected))
            << c.expected;
    }
}

TEST(BomSummaryTextsTest, DimensionsLineInMetresWithTheStatusInTheInterfaceLanguage)
{
    TranslationLanguage::set(QStringLiteral("en"));
    // Lengths come in centimetres: 324 is written as 3,24 and 216.6 is rounded from 2.166 to 2.17.
    EXPECT_EQ(BomSummaryTexts::dimensionsLine("tr", 324, 270, 270, true), QString::fromUtf8("3,24 × 2,70 × 2,70 m · Official"));
    EXPECT_EQ(BomSummaryTexts::dimensionsLine("en", 216, 216.6, 1250, false), QString::fromUtf8("2.16 × 2.17 × 12.50 m · Custom"));
    TranslationLanguage::set(QStringLiteral("de"));
    EXPECT_EQ(BomSummaryTexts::dimensionsLine("en", 108, 108, 108, false), QString::fromUtf8("1.08 × 1.08 × 1.08 m · Individuell"));
    // The interface language is not held by an object of this test and would carry over into later
    // ones, so the choice is cleared at the end.
    TranslationLanguage::set(QString());
}
