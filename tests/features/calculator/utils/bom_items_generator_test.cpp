/*
 * Checks the full bill generated for a tank: its 34 lines and their order, quantities, weights and
 * prices. Each test describes a tank, has a calculator built for it and passes that to the
 * generator with fixed exchange rates, then compares single lines with sums done by hand. Lines
 * are found by position, so the order checked in the first test is what the others rely on.
 * Comments and tables count lines from 1, while items[] counts from 0. The sixteen sheet lines are
 * billed by weight, the rest by quantity.
 */
#include "features/calculator/utils/bom_items_generator.h"

#include "core/utils/translation_language.h"
#include "features/calculator/services/bom_calculator_service.h"

#include <gtest/gtest.h>

#include <optional>

using namespace quorvalin;

namespace {

// Fixed rates keep the expected TL amounts computable by hand.
constexpr double kItemsTestUsdRate = 40;
constexpr double kItemsTestEurRate = 50;

// Fixed thicknesses, so that the steel lines can be checked by hand: roof 1.5, base 2.0,
// layers 2.5 and 2.0 (or as given), tension 3.0, posts 2.5 mm.
ResolvedThicknessSnapshot itemsSnapshot(std::vector<double> layers = {2.5, 2.0})
{
    return ResolvedThicknessSnapshot(1.5, 2.0, std::move(layers), 3.0, 2.5);
}

// A snapshot pins the steel thicknesses. Tests that check no hand-computed steel weights pass
// nullopt and leave the thicknesses to the calculator.
std::vector<BomItem> itemsOf(TankParametersModel::Fields fields, std::optional<ResolvedThicknessSnapshot> snapshot,
                             TankModuleSizes sizes = {})
{
    const BomCalculatorService calculator(TankParametersModel(fields), ThicknessRules::defaults(), std::nullopt,
                                          std::move(snapshot));
    return BomItemsGenerator::getBomItems(calculator, kItemsTestUsdRate, kItemsTestEurRate, sizes);
}

// Puts the process-wide language back after each test, even one that ended early.
class BomItemsGeneratorTest : public ::testing::Test {
protected:
    void TearDown() override { TranslationLanguage::set(QString()); }
};

} // namespace

TEST_F(BomItemsGeneratorTest, aTwoByTwoByTwoGalvanisedTankHasThirtyFourLinesInTheirOrder)
{
    const std::vector<BomItem> items = itemsOf({.aFull = 2, .bFull = 2, .hFull = 2}, itemsSnapshot());
    QStringList keys;
    // Keys are compared rather than names, since names change with the language.
    for (const BomItem &item : items)
        keys.append(item.nameKey());
    EXPECT_EQ(keys, (QStringList{"bom_item_tam_modul_1_kat", "bom_item_tam_modul_2_kat", "bom_item_tam_modul_3_kat",
                                 "bom_item_tam_modul_4_kat", "bom_item_yarim_modul_1_kat", "bom_item_yarim_modul_2_kat",
                                 "bom_item_yarim_modul_3_kat", "bom_item_yarim_modul_4_kat", "bom_item_taban_saci",
                                 "bom_item_tavan_saci", "bom_item_kose_direkleri", "bom_item_ic_direkler",
                                 "bom_item_gergi_plakasi", "bom_item_gergi_saci", "bom_item_ara_gergi_plakasi",
                                 "bom_item_ara_gergi_saci", "bom_item_tirmanma_merdiveni", "bom_item_epdm_conta_18mm",
                                 "bom_item_epdm_conta_30x30", "bom_item_epdm_conta_5x40", "bom_item_bolt_galvanized",
                                 "bom_item_plastik_kaide", "bom_item_plastik_kapak", "bom_item_conta_yapistirici",
                                 "bom_item_silikon", "bom_item_fittings", "bom_item_seviye_hortumu",
                                 "bom_item_sprey_boya", "bom_item_kaynak_teli", "bom_item_uretim_isciligi",
                                 "bom_item_elektrik", "bom_item_nakliye", "bom_item_montaj_isciligi",
                                 "bom_item_montaj_primi"}));

    // Production labour: 16 wall modules × 500 TL.
    EXPECT_EQ(items[29].quantity(), 16);
    // A 2 × 2 footprint has 8 modules around it, and two layers make 16.
    EXPECT_DOUBLE_EQ(items[29].totalPriceTl(), 8000);
    // Transport: (2 layers × 8 + 4) × 300 + 500 TL.
    EXPECT_EQ(items[31].quantity(), 1);
    EXPECT_DOUBLE_EQ(items[31].totalPriceTl(), 6500);
    // Assembly: 400 × 16 + 10.077696 m³ × 10.
    EXPECT_NEAR(items[32].totalPriceTl(), 6500.77696, 1e-9);
    // Assembly bonus: 16 × 100 TL.
    EXPECT_EQ(items[33].quantity(), 16);
    EXPECT_DOUBLE_EQ(items[33].totalPriceTl(), 1600);
    // The bolt line has no key of its own and is named by its parameter.
    EXPECT_EQ(items[20].name(), "Galvanized Bolt & Nut");
    EXPECT_EQ(items[20].quantity(), 864);
    // 864 pieces at 10 TL each.
    EXPECT_DOUBLE_EQ(items[20].totalPriceTl(), 8640);
}

// One square metre of steel 1 mm thick is taken as 8 kg, hence the final factor 8 in most rows.
// Layer 1: 8 modules × 1.5625 m² × 2.5 mm × 8 = 250 kg, which at 48 TL/kg costs 12000 TL.
TEST_F(BomItemsGeneratorTest, sheetLinesArePricedPerKilogramOfSteel)
{
    const std::vector<BomItem> items = itemsOf({.aFull = 2, .bFull = 2, .hFull = 2}, itemsSnapshot());
    // Galvanised steel 1.2 USD/kg × 40 = 48 TL/kg at every thickness by default.
    struct Expected {
        int line;
        double thickness;
        double quantity;
        double weight;
    };
    // For base and roof, 25 is the weight in kg of one sheet per millimetre of thickness: two roof
    // sheets of 1.5 mm weigh 2 × 25 × 1.5 = 75 kg.
    const Expected expected[] = {
        {1, 2.5, 8, 250},        // 8 × 1.5625 × 2.5 × 8
        {2, 2.0, 8, 200},        // 8 × 1.5625 × 2.0 × 8
        {9, 2.0, 2, 100},        // base 2.0 × 25 × 2
        {10, 1.5, 2, 75},        // roof
        {11, 2.5, 4, 16},        // 0.0008 × 2.5 m × 8000
        {12, 2.5, 0, 0},         // no inner posts
        {13, 3.0, 8, 5.5296},    // 8 × 0.12 × 0.24 × 3 × 8
        {14, 3.0, 8.04, 9.648},  // 2 × 2.01 m + 2 × 2.01 m; 4 × 0.05 × 2.01 × 3 × 8
        {15, 3.0, 0, 0},         // two layers: no inner tension, thickness kept
        {16, 3.0, 0, 0},
    };
    for (const Expected &e : expected) {
        // The table counts lines from 1.
        const BomItem &item = items[e.line - 1];
        SCOPED_TRACE(e.line);
        EXPECT_EQ(item.thicknessMm(), e.thickness);
        EXPECT_NEAR(item.quantity(), e.quantity, 1e-9);
        EXPECT_NEAR(item.weightKg(), e.weight, 1e-9);
        EXPECT_DOUBLE_EQ(item.unitPriceTl(), 48);
        EXPECT_NEAR(item.totalPriceTl(), e.weight * 48, 1e-9);
    }
    // Only layers 1 and 2 of full modules exist; the other module lines are empty.
    for (int line = 3; line <= 8; ++line) {
        // Unlike the unused tension lines above, which keep their 3.0 mm, an unused module line
        // also has thickness 0.
        SCOPED_TRACE(line);
        EXPECT_EQ(items[line - 1].quantity(), 0);
        EXPECT_EQ(items[line - 1].thicknessMm(), 0);
        EXPECT_EQ(items[line - 1].weightKg(), 0);
        EXPECT_EQ(items[line - 1].totalPriceTl(), 0);
    }
}

TEST_F(BomItemsGeneratorTest, exactlyTheSixteenSheetLinesArePricedByWeight)
{
    // Lines 18 and 19 (seals) carry a weight too but are priced per piece; empty module lines
    // (thickness 0) are still sheet lines.
    const std::vector<BomItem> items = itemsOf({.aFull = 2, .bFull = 2, .hFull = 2, .aHalf = 1}, itemsSnapshot());
    ASSERT_EQ(items.size(), 34u);
    // Makes sure a seal line really has a weight; otherwise the loop could not show that weight
    // alone does not make a line priced by kilogram.
    ASSERT_GT(items[17].weightKg(), 0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const BomItem &item = items[i];
        SCOPED_TRACE(item.nameKey().toStdString());
        // Position decides here: the sheet lines are the first sixteen.
        EXPECT_EQ(item.pricedPerKg(), i < 16);
        const double billed = item.pricedPerKg() ? item.weightKg() : item.quantity();
        EXPECT_NEAR(item.totalPriceTl(), billed * item.unitPriceTl(), 1e-9);
    }
}

TEST_F(BomItemsGeneratorTest, theHalfTopLayerIsBuiltOfHalfModules)
{
    // Three thicknesses are given because the half layer counts as a third layer and uses the last
    // one, 1.5 mm.
    const std::vector<BomItem> items =
        itemsOf({.aFull = 2, .bFull = 2, .hFull = 2, .hHalf = 1}, itemsSnapshot({2.5, 2.0, 1.5}));
    EXPECT_EQ(items[2].quantity(), 0);  // full modules of layer 3
    EXPECT_EQ(items[6].quantity(), 8);  // half modules of layer 3
    EXPECT_EQ(items[6].thicknessMm(), 1.5);
    // A half module has half the area of a full one, 1.5625 / 2 = 0.78125 m², so the line weighs
    // 75 kg.
    EXPECT_NEAR(items[6].weightKg(), 8 * 0.78125 * 1.5 * 8, 1e-9);
}

TEST_F(BomItemsGeneratorTest, consumableQuantitiesFollowTheTank)
{
    struct Case {
        const char *name;
        TankParametersModel::Fields fields;
        double ladder;
        double epdm;
    };
    // The seal length adds 4.32 m per full wall module, 3.12 m per half one and 6.48 m for each
    // step of the footprint. For oneLayer that is 34.56 + 12.96 = 47.52 m. A single layer needs no
    // ladder.
    const Case cases[] = {
        {"oneLayer", {.aFull = 2, .bFull = 2, .hFull = 1}, 0, 8 * 4.32 + 2 * 6.48},
        {"threeLayers", {.aFull = 2, .bFull = 2, .hFull = 3}, 3.24, 24 * 4.32 + 2 * 6.48},
        {"twoAndAHalfLayers", {.aFull = 2, .bFull = 2, .hFull = 2, .hHalf = 1}, 2.64, 16 * 4.32 + 8 * 3.12 + 2 * 6.48},
        // A footprint of 2.5 × 2: w = 2.5 rounds up to 3 and the half pair adds 5.28: 65.52.
        {"halfAlongA", {.aFull = 2, .bFull = 2, .hFull = 1, .aHalf = 1}, 0, 8 * 4.32 + 2 * 3.12 + 3 * 6.48 + 5.28},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<BomItem> items = itemsOf(c.fields, std::nullopt);
        EXPECT_NEAR(items[16].quantity(), c.ladder, 1e-9);
        EXPECT_NEAR(items[19].quantity(), c.epdm, 1e-9);
        // Only the two seal lines weigh anything among the consumables: 0.06 kg per metre.
        for (int line = 17; line <= 31; ++line) {
            const double expectedWeight = line == 18 || line == 19 ? items[line - 1].quantity() * 0.06 : 0;
            EXPECT_DOUBLE_EQ(items[line - 1].weightKg(), expectedWeight) << line;
        }
        // Without this, the weight check for the seal lines would also pass if their quantities
        // were zero.
        EXPECT_GT(items[17].weightKg(), 0);
    }
}

// Counts are whole pieces, rounded up. The same volume takes more glue in a galvanised tank (7)
// than in a stainless one (4).
TEST_F(BomItemsGeneratorTest, glueAndSiliconeAreCountedPerStartedVolume)
{
    // 2 m × 2 m × 5 m = 20 m³.
    const TankModuleSizes tall{.fullModuleWidth = 2000, .fullModuleLength = 5000, .halfModuleWidth = 540};
    const std::vector<BomItem> stainless = itemsOf({.aFull = 1, .bFull = 1, .hFull = 1, .isStainless = true},
                                                   std::nullopt, tall);
    EXPECT_EQ(stainless[23].quantity(), 4);
    EXPECT_EQ(stainless[24].quantity(), 3);
    EXPECT_EQ(stainless[26].quantity(), 5); // level hose: the height in metres
    const std::vector<BomItem> galvanised = itemsOf({.aFull = 1, .bFull = 1, .hFull = 1}, std::nullopt, tall);
    EXPECT_EQ(galvanised[23].quantity(), 7);
}

TEST_F(BomItemsGeneratorTest, theLanguageChangesTheNamesOfANewBillNotItsNumbers)
{
    const TankParametersModel::Fields tank{.aFull = 3, .bFull = 2, .hFull = 3, .aHalf = 1};
    // Built before the language is switched; the name expected below shows that this gives
    // English.
    const std::vector<BomItem> english = itemsOf(tank, std::nullopt);
    TranslationLanguage::set(QStringLiteral("tr"));
    const std::vector<BomItem> turkish = itemsOf(tank, std::nullopt);
    // Read after the switch to Turkish and still English: an item keeps the name it was built
    // with.
    EXPECT_EQ(english[0].name(), "Full Module 1.Layer");
    EXPECT_EQ(turkish[0].name(), "Tam Modül 1.Kat");
    ASSERT_EQ(english.size(), turkish.size());
    for (size_t i = 0; i < english.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(english[i].nameKey(), turkish[i].nameKey());
        // Exact comparison is right here, as both bills go through the same arithmetic and only
        // the texts differ.
        EXPECT_EQ(english[i].quantity(), turkish[i].quantity());
        EXPECT_EQ(english[i].totalPriceTl(), turkish[i].totalPriceTl());
    }
}

TEST_F(BomItemsGeneratorTest, theCostIsTheSumOfTheLines)
{
    const std::vector<BomItem> items = itemsOf({.aFull = 2, .bFull = 2, .hFull = 2}, itemsSnapshot());
    double sum = 0;
    for (const BomItem &item : items)
        sum += item.totalPriceTl();
    // Compared exactly, so the generator has to add the lines in bill order; another order could
    // change the last digits of the floating-point sum.
    EXPECT_EQ(BomItemsGenerator::totalCostTl(items), sum);
    // Rules out a match of two zero sums.
    EXPECT_GT(sum, 0);
}
