/*
 * Checks the rows of the thickness table: their order, labels, thicknesses, targets and
 * quantities. The helpers build a tank and an input with known thicknesses, and the tests pass
 * these with English or Turkish texts to the row builder. It puts the roof first, then the wall
 * layers from the top down, then the base. Roof and base show a panel count from the footprint,
 * and a wall row shows the modules around one layer.
 */
#include "features/calculator/utils/thickness_table_rows.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

ThicknessTableRows::Texts englishRowTexts()
{
    return {"Roof Panels", "Base Panels", "Layer Modules", " (1/2)", "Panels", "Module"};
}

ThicknessTableRows::Texts turkishRowTexts()
{
    return {"Tavan Panelleri", "Taban Panelleri", "Kat Modülleri", " (1/2)", "Panel", "Modül"};
}

// Takes the half modules as flags because each direction has at most one.
TankParametersModel rowsTank(int aFull, bool aHalf, int bFull, bool bHalf, int hFull, bool hHalf)
{
    TankParametersModel::Fields fields;
    fields.aFull = aFull;
    fields.aHalf = aHalf ? 1 : 0;
    fields.bFull = bFull;
    fields.bHalf = bHalf ? 1 : 0;
    fields.hFull = hFull;
    fields.hHalf = hHalf ? 1 : 0;
    return TankParametersModel(fields);
}

ThicknessTableRows::Input rowsInput(TankParametersModel tank, const char *language)
{
    // Layers are listed from the bottom up and grow by 0.5 mm, so a row that took the wrong layer
    // shows a wrong thickness.
    QList<double> layers;
    for (int i = 0; i < tank.layerCount(); ++i)
        layers.append(2.0 + 0.5 * i);
    return {tank, 1.5, 3.0, layers, QString::fromLatin1(language)};
}

} // namespace

TEST(ThicknessTableRowsTest, QuantitiesAndUnitsFollowTheNumberLanguage)
{
    struct Case {
        const char *name;
        TankParametersModel tank;
        const char *language;
        bool turkishTexts;
        const char *panels;
        const char *walls;
    };
    // Panels are A × B / 2, so 2.5 × 1.5 gives 1.875, shown as 1.88. Wall modules are 2 × (A + B),
    // so 2.5 and 2 give 9, whatever the height. English drops the s of "Panels" at exactly 1 and
    // adds one to "Module", while German and Turkish keep the given words.
    const Case cases[] = {
        {"A 2.5 B 2", rowsTank(2, true, 2, false, 2, false), "en", false, "2.5 Panels", "9 Modules"},
        {"A 1 B 2", rowsTank(1, false, 2, false, 2, false), "en", false, "1 Panel", "6 Modules"},
        {"A 1 B 2 Turkish", rowsTank(1, false, 2, false, 2, false), "tr", true, "1 Panel", "6 Modül"},
        {"A 0.5 B 0.5", rowsTank(0, true, 0, true, 1, false), "en", false, "0.13 Panels", "2 Modules"},
        {"A 0.5 B 0.5 German numbers", rowsTank(0, true, 0, true, 1, false), "de", false, "0,13 Panels", "2 Module"},
        {"A 20 B 20", rowsTank(20, false, 20, false, 4, false), "en", false, "200 Panels", "80 Modules"},
        {"A 20 B 20 Turkish", rowsTank(20, false, 20, false, 4, false), "tr", true, "200 Panel", "80 Modül"},
        {"A 2.5 B 1.5", rowsTank(2, true, 1, true, 1, false), "en", false, "1.88 Panels", "8 Modules"},
    };
    for (const Case &c : cases) {
        const auto rows = ThicknessTableRows::build(rowsInput(c.tank, c.language),
                                                    c.turkishTexts ? turkishRowTexts() : englishRowTexts());
        // Roof, one layer and base are the least a tank here can have. The check guards the access
        // to row 1 below.
        ASSERT_GE(rows.size(), 3u) << c.name;
        EXPECT_EQ(rows.front().quantityText, QString::fromUtf8(c.panels)) << c.name;
        EXPECT_EQ(rows.back().quantityText, QString::fromUtf8(c.panels)) << c.name;
        EXPECT_EQ(rows.at(1).quantityText, QString::fromUtf8(c.walls)) << c.name;
    }
}

TEST(ThicknessTableRowsTest, RoofThenLayersFromTheTopThenBase)
{
    // Two full modules and a half make three layers, and roof and base bring the table to five
    // rows.
    const auto rows = ThicknessTableRows::build(rowsInput(rowsTank(2, false, 2, false, 2, true), "en"), englishRowTexts());
    ASSERT_EQ(rows.size(), 5u);
    // Labels count layers from 1 at the bottom but targets count from 0, so "3. Layer" goes with
    // wallLayer(2). The top layer and the base are both 3.0 mm, so label and target tell them
    // apart.
    const struct {
        const char *label;
        double mm;
        ThicknessComponentTarget target;
    } expected[] = {
        {"Roof Panels", 1.5, ThicknessComponentTarget::roof()},
        {"3. Layer Modules (1/2)", 3.0, ThicknessComponentTarget::wallLayer(2)},
        {"2. Layer Modules", 2.5, ThicknessComponentTarget::wallLayer(1)},
        {"1. Layer Modules", 2.0, ThicknessComponentTarget::wallLayer(0)},
        {"Base Panels", 3.0, ThicknessComponentTarget::base()},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].label, QString::fromLatin1(expected[i].label)) << i;
        EXPECT_DOUBLE_EQ(rows[i].thicknessMm, expected[i].mm) << i;
        EXPECT_TRUE(rows[i].target == expected[i].target) << i;
    }
}

TEST(ThicknessTableRowsTest, OnlyTheTopLayerOfAHalfHeightGetsTheSuffix)
{
    // The tank has three layers as well, but all whole, so the suffix must come from the half
    // module and not from being on top.
    const auto whole = ThicknessTableRows::build(rowsInput(rowsTank(2, false, 2, false, 3, false), "en"), englishRowTexts());
    ASSERT_EQ(whole.size(), 5u);
    for (const ThicknessTableRow &row : whole)
        EXPECT_FALSE(row.label.endsWith(QStringLiteral(" (1/2)"))) << row.label.toStdString();
}
