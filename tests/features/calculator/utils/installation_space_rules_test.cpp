/*
 * Checks how much free space a tank needs and how that figure is shown. A tank size in centimetres
 * has its allowance in metres added, the sum is rounded to a whole centimetre, and that is raised
 * to a whole ten. Length and width share one rule that adds the side clearance twice, so they
 * depend on the layer count, while height adds a fixed 0.5 m. Formatting then turns metres into
 * text with the decimal sign of the number language.
 */
#include "features/calculator/utils/installation_space_rules.h"

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(InstallationSpaceRulesTest, RequiredSizesRiseToWholeTensOfCentimetres)
{
    struct Case {
        const char *name;
        double lengthCm;
        double heightCm;
        int layerCount;
        double length;
        double height;
    };
    // Two layers turn 216 cm into 216 + 2 × 50 = 316, raised to 320. Three layers give 216 + 2 ×
    // 80 = 376, raised to 380. Height 216 becomes 266, raised to 270.
    const Case cases[] = {
        {"2 x 2 x 2", 216, 216, 2, 3.20, 2.70},
        {"2 x 2 x 2.5", 216, 270, 3, 3.80, 3.20},
        {"half module only", 54, 108, 1, 1.60, 1.60},
        {"20 modules, three layers", 2160, 324, 3, 23.20, 3.80},
        {"20 modules, two layers", 2160, 216, 2, 22.60, 2.70},
        // 216 + 0.4 rounds down to 216 before the tens: not raised to 330.
        {"fractions of a centimetre", 219.4, 249.5, 2, 3.20, 3.00},
        {"nothing", 0, 0, 1, 1.00, 0.50},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(InstallationSpaceRules::requiredLengthM(c.lengthCm, c.layerCount), c.length) << c.name;
        EXPECT_DOUBLE_EQ(InstallationSpaceRules::requiredWidthM(c.lengthCm, c.layerCount), c.length) << c.name;
        EXPECT_DOUBLE_EQ(InstallationSpaceRules::requiredHeightM(c.heightCm), c.height) << c.name;
    }
}

TEST(InstallationSpaceRulesTest, RoundsToWholeCentimetresBeforeTheCeiling)
{
    struct Case {
        double sizeCm;
        double allowanceM;
        double expected;
    };
    // Without the first rounding, the tiny binary excess in the 2160 case would push 23.20 up to
    // 23.30.
    const Case cases[] = {
        {270, 0.5, 3.20},      // already whole tens: not raised
        {2160, 1.6, 23.20},    // 2320.0000000000005 in binary: still 23.20
        {269.4, 0.5, 3.20},    // 319.4 -> 319 -> 32 tens
        {269.5, 0.5, 3.20},    // 319.5 -> 320 (half away from zero)
        {270.6, 0.5, 3.30},    // 320.6 -> 321 -> 33 tens
        {-100, 0.5, -0.50},    // -50 stays -50
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(InstallationSpaceRules::requiredMetres(c.sizeCm, c.allowanceM), c.expected) << c.sizeCm;
}

TEST(InstallationSpaceRulesTest, FiguresHaveTwoDecimalsWithoutGrouping)
{
    struct Case {
        const char *language;
        double metres;
        const char *expected;
    };
    const Case cases[] = {
        {"en", 3.2, "3.20 m"}, {"tr", 3.2, "3,20 m"}, {"de", 3.2, "3,20 m"},
        {"en", 23.2, "23.20 m"}, {"tr", 1234.5, "1234,50 m"}, {"en", 1234.5, "1234.50 m"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(InstallationSpaceRules::formatMetres(QString::fromLatin1(c.language), c.metres),
                  QString::fromLatin1(c.expected)) << c.language << " " << c.metres;
}

TEST(InstallationSpaceRulesTest, ClearanceGrowsFromThreeLayers)
{
    // The clearance is for one side and steps up between two and three layers.
    EXPECT_DOUBLE_EQ(InstallationSpaceRules::sideClearanceM(1), 0.5);
    EXPECT_DOUBLE_EQ(InstallationSpaceRules::sideClearanceM(2), 0.5);
    EXPECT_DOUBLE_EQ(InstallationSpaceRules::sideClearanceM(3), 0.8);
    EXPECT_DOUBLE_EQ(InstallationSpaceRules::sideClearanceM(4), 0.8);
}
