/*
 * Checks the counts, lengths, thicknesses and weights of the sheets, plates and posts of a modular
 * tank against figures worked by hand. Tank dimensions alone give the counts; weights also need
 * thicknesses, which TankQuantityInputs takes from a stored snapshot when one fits and from a
 * strategy otherwise. Two parameterised suites run tables of tanks through the counting and
 * weighing functions, and single tests cover a very short tank, snapshots, the default rules and a
 * missing strategy.
 */
#include "features/calculator/utils/bom_sheets_helper.h"

#include "features/calculator/utils/bom_dimensions_helper.h"
#include "features/calculator/utils/bom_wall_module_totals.h"
#include "features/calculator/utils/thickness_rules_resolver.h"
#include "features/settings/models/thickness_rules.h"
#include "platform/errors/argument_error.h"
#include "support/debug_log_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using namespace quorvalin;

namespace {

// Roof 1.5, base 2.5 and walls 3.0, 2.5, 2.0 mm from the bottom up; tension 3.0 and posts
// 4.0 mm from the profile values. Different numbers everywhere, so a swapped thickness shows.
class SheetsFixedStrategy : public ThicknessStrategy {
public:
    double getTopThickness(ProjectStatus, double) const override { return 1.5; }
    double getBaseThickness(ProjectStatus, int, double) const override { return 2.5; }
    // Layers count from 1 at the bottom, so layer 1 gives 3.0 and layer 3 gives 2.0. The layer
    // count, status and volume are ignored, which lets the expected weights be worked from the
    // dimensions alone.
    double getLayerThickness(int layer, int, ProjectStatus, double) const override { return 3.0 - 0.5 * (layer - 1); }
};

// Leaving out the snapshot makes the strategy and the two fixed values the source of the
// thicknesses; passing one lets a test see which of its values win.
TankQuantityInputs sheetsInputs(TankParametersModel::Fields fields,
                                std::optional<ResolvedThicknessSnapshot> snapshot = std::nullopt,
                                TankModuleSizes sizes = {})
{
    // The two fixed values have the same type, so their order matters: tension first, then posts.
    return TankQuantityInputs(TankParametersModel(fields), std::make_shared<SheetsFixedStrategy>(),
                              VolumeAwareThickness::fixed(3.0), VolumeAwareThickness::fixed(4.0), std::move(snapshot),
                              sizes);
}

// Expected counts for one tank. Rows are filled by position after the name and dimensions, so a
// field added in the middle would shift the numbers of the existing rows.
struct TankCountsCase {
    const char *name;
    TankParametersModel::Fields fields;
    int tensionFaceA;
    int tensionFaceB;
    int tensionPlates;
    // The inner tension parts start with the third layer: two layers expect none, while 3 × 2 × 3
    // expects 2 + 4 sheets and 12 plates.
    int araFaceA;
    int araFaceB;
    int araPlates;
    int innerPosts;
    // Posts run through all layers at 1.25 m each, so three layers need 3.75 m.
    double postLengthM;
    int seal30x30;
    int seal18mm;
    int bolts;
};

class BomTankCountsTest : public ::testing::TestWithParam<TankCountsCase> {};

struct TankWeightsCase {
    const char *name;
    TankParametersModel::Fields fields;
    // Weight of the walls of all layers together, although it is compared with layer1FullWeightKg:
    // 2 × 2 × 2 gives 300 for the lower layer plus 250 for the upper one.
    double wallKg;
    double baseKg;
    double roofKg;
    double tensionSheetKg;
    double tensionPlateKg;
    double araSheetKg;
    double araPlateKg;
    double postKg;
    // The sum of the eight weights above, posts and plates included: 550 + 125 + 75 + 9.648 +
    // 5.5296 + 0 + 0 + 16 = 781.1776.
    double totalKg;
};

class BomTankWeightsTest : public ::testing::TestWithParam<TankWeightsCase> {};

} // namespace

TEST_P(BomTankCountsTest, countsTheTensionPartsPostsSealsAndBolts)
{
    const TankCountsCase &c = GetParam();
    const TankParametersModel tank(c.fields);
    EXPECT_EQ(BomSheetsHelper::tensionSheetFaceACount(tank), c.tensionFaceA);
    EXPECT_EQ(BomSheetsHelper::tensionSheetFaceBCount(tank), c.tensionFaceB);
    EXPECT_EQ(BomSheetsHelper::tensionSheetCount(tank), c.tensionFaceA + c.tensionFaceB);
    EXPECT_EQ(BomDimensionsHelper::tensionPlateCount(tank), c.tensionPlates);
    EXPECT_EQ(BomSheetsHelper::araGergiSheetFaceACount(tank), c.araFaceA);
    EXPECT_EQ(BomSheetsHelper::araGergiSheetFaceBCount(tank), c.araFaceB);
    EXPECT_EQ(BomSheetsHelper::araGergiSheetCount(tank), c.araFaceA + c.araFaceB);
    EXPECT_EQ(BomSheetsHelper::araGergiPlateCount(tank), c.araPlates);
    // Workshop figures add the inner tension parts to the others: three layers need 24 + 12 = 36
    // plates, 4 + 2 = 6 sheets on face A and 8 + 4 = 12 on face B.
    EXPECT_EQ(BomSheetsHelper::workshopTensionPlateCount(tank), c.tensionPlates + c.araPlates);
    EXPECT_EQ(BomSheetsHelper::workshopTensionSheetFaceACount(tank), c.tensionFaceA + c.araFaceA);
    EXPECT_EQ(BomSheetsHelper::workshopTensionSheetFaceBCount(tank), c.tensionFaceB + c.araFaceB);
    // Tension needs a second layer, and a half layer counts as one, so 1½ layers have it while a
    // single layer does not.
    EXPECT_EQ(BomSheetsHelper::hasWorkshopTension(tank), tank.layerCount() > 1);
    EXPECT_EQ(BomSheetsHelper::innerPostCount(tank), c.innerPosts);
    // Four posts are added to the inner ones whatever the footprint, so 4 × 5 has 6 + 4 = 10 and 2
    // × 2 still has 4.
    EXPECT_EQ(BomSheetsHelper::totalPostCount(tank), c.innerPosts + 4);
    EXPECT_DOUBLE_EQ(BomSheetsHelper::postLengthM(tank), c.postLengthM);
    EXPECT_EQ(BomDimensionsHelper::seal30x30(tank), c.seal30x30);
    EXPECT_EQ(BomDimensionsHelper::seal18mm(tank), c.seal18mm);
    EXPECT_EQ(BomDimensionsHelper::totalBolts(tank), c.bolts);
}

// The lambda at the end turns each row's name into part of the test name, which gtest requires to
// be unique and made of letters, digits and underscores. Designated initialisers leave omitted
// dimensions at their defaults and must keep the order in which Fields declares them.
INSTANTIATE_TEST_SUITE_P(
    Tanks, BomTankCountsTest,
    ::testing::Values(
        // 2 × 2 × 2: levels 1; face A (2−1)×2×1 = 2, face B 2, plates 2 × 4 = 8; inner posts
        // 1 × (1 div 2) = 0; seal30 2×1×(1+1) = 4, seal18 2×6×3 − 4 = 32; bolts eA=eB=eH=32, f=3:
        // 2×(96+96) + 2×(96+96) + 2×1×32 + 0 + 4×8 = 384+384+64+32 = 864.
        TankCountsCase{"twoByTwoByTwo", {.aFull = 2, .bFull = 2, .hFull = 2}, 2, 2, 8, 0, 0, 0, 0, 2.5, 4, 32, 864},
        // 3½ × 2 × 2: panels 4 and 2; face A (2−1)×2×1 = 2, face B (4−1)×2×1 = 6, plates 16;
        // inner posts 3 × (1 div 2) = 0; seal30 2×1×(3+1) = 8, seal18 2×8×3 − 8 = 40; bolts
        // eA=57, eB=32, eH=32, f=3: 2×(171+160)=662, 2×(96+96)=384, 2×3×32=192, 0 (2/2−1=0),
        // 4×16=64: 1302.
        TankCountsCase{"halfAlongA", {.aFull = 3, .bFull = 2, .hFull = 2, .aHalf = 1}, 2, 6, 16, 0, 0, 0, 0, 2.5, 8, 40, 1302},
        // 3 × 2 × 3: levels 2; face A 1×2×2 = 4, face B 2×2×2 = 8, plates 24; inner face A 1×2 = 2,
        // face B 2×2 = 4, plates 12; posts 3.75 m; seal30 2×2×(2+1) = 12, seal18 2×7×4 − 12 = 44;
        // bolts eA=48, eB=32, eH=48, f=4: 2×(192+192)=768, 2×(128+144)=544, 2×2×32=128, 0,
        // 4×24=96: 1536.
        TankCountsCase{"threeLayers", {.aFull = 3, .bFull = 2, .hFull = 3}, 4, 8, 24, 2, 4, 12, 0, 3.75, 12, 44, 1536},
        // 2 × 2 × 1½: the half layer is a layer (levels 1) and adds 1.25 m of post; bolts eA=eB=32,
        // eH=25, f=2.5: 2×(80+75)=310 twice, 2×1×32=64, 0, 4×8=32: 716.
        TankCountsCase{"halfLayer", {.aFull = 2, .bFull = 2, .hFull = 1, .hHalf = 1}, 2, 2, 8, 0, 0, 0, 0, 2.5, 4, 32, 716},
        // 2 × 4½ × 1: one layer, no tension, no 30×30 seal; inner posts 1 × (4 div 2) = 2; seal18
        // 2×9×2 = 36; bolts eA=32, eB=73, eH=16, f=2: 2×(64+48)=224, 2×(146+96)=484, 2×1×73=146,
        // 4/2−1 = 1 > 0: 2×32×(1+1)=128, no plates: 982.
        TankCountsCase{"oneLayerWide", {.aFull = 2, .bFull = 4, .hFull = 1, .bHalf = 1}, 0, 0, 0, 0, 0, 0, 2, 1.25, 0, 36, 982},
        // 4 × 4 × 1: inner posts 3 × (3 div 2) = 3; seal18 2×10×2 = 40; bolts eA=eB=64, eH=16, f=2:
        // 2×(128+80)=416 twice, 2×3×64=384, 4/2−1 = 1: 2×64×(0+1)=128: 1344.
        TankCountsCase{"fourByFour", {.aFull = 4, .bFull = 4, .hFull = 1}, 0, 0, 0, 0, 0, 0, 3, 1.25, 0, 40, 1344},
        // 4 × 5 × 1: inner posts 3 × (4 div 2) = 6; seal18 2×11×2 = 44; bolts eA=64, eB=80, eH=16,
        // f=2: 2×(128+80)=416, 2×(160+96)=512, 2×3×80=480, 5/2−1 = 1.5 rounds up to 2:
        // 2×64×2=256: 1664.
        TankCountsCase{"fourByFive", {.aFull = 4, .bFull = 5, .hFull = 1}, 0, 0, 0, 0, 0, 0, 6, 1.25, 0, 44, 1664}),
    [](const ::testing::TestParamInfo<TankCountsCase> &info) { return std::string(info.param.name); });

// The tolerance absorbs rounding in products such as 0.05 × 2.01 × 24, which binary doubles cannot
// hold exactly.
TEST_P(BomTankWeightsTest, weighsTheSheetsAtEightKilogramsPerSquareMetreAndMillimetre)
{
    const TankWeightsCase &c = GetParam();
    const TankQuantityInputs inputs = sheetsInputs(c.fields);
    EXPECT_NEAR(BomSheetsHelper::layer1FullWeightKg(inputs), c.wallKg, 1e-9);
    EXPECT_NEAR(BomSheetsHelper::baseSheetWeightKg(inputs), c.baseKg, 1e-9);
    EXPECT_NEAR(BomSheetsHelper::roofSheetWeightKg(inputs), c.roofKg, 1e-9);
    EXPECT_NEAR(BomSheetsHelper::tensionSheetWeightKg(inputs), c.tensionSheetKg, 1e-9);
    EXPECT_NEAR(BomSheetsHelper::tensionPlateWeightKg(inputs), c.tensionPlateKg, 1e-9);
    EXPECT_NEAR(BomSheetsHelper::araGergiSheetWeightKg(inputs), c.araSheetKg, 1e-9);
    EXPECT_NEAR(BomSheetsHelper::araGergiPlateWeightKg(inputs), c.araPlateKg, 1e-9);
    EXPECT_NEAR(BomSheetsHelper::workshopTensionPlateWeightKg(inputs), c.tensionPlateKg + c.araPlateKg, 1e-9);
    // Takes the tank alone, so the 4.0 mm post thickness held by the inputs has no part in the
    // weight, which follows from count and length.
    EXPECT_NEAR(BomSheetsHelper::postWeightKg(inputs.tank()), c.postKg, 1e-9);
    EXPECT_NEAR(BomSheetsHelper::totalSheetWeightKg(inputs), c.totalKg, 1e-9);
}

// Walls: perimeter × 1.5625 × 8 = 12.5 kg per mm and perimeter module; base and roof
// 25 × footprint / 2 per mm; tension sheets count × 0.05 × length × 3.0 × 8; plates
// count × 0.12 × 0.24 × 3.0 × 8 = count × 0.6912; posts count × 0.0002 × length × 8000.
INSTANTIATE_TEST_SUITE_P(
    Tanks, BomTankWeightsTest,
    ::testing::Values(
        // 2 × 2 × 2: walls 8 × 12.5 × (3.0+2.5) = 550; base 2.5 × 25 × 2 = 125, roof 75; sheets
        // 2.16 − 0.15 = 2.01 m: 2 × 0.05 × 2.01 × 24 = 4.824 per face; plates 8 × 0.6912;
        // posts 4 × 0.0002 × 2.5 × 8000 = 16.
        TankWeightsCase{"twoByTwoByTwo", {.aFull = 2, .bFull = 2, .hFull = 2}, 550, 125, 75, 9.648, 5.5296, 0, 0, 16,
                        781.1776},
        // 3½ × 2 × 2: walls 11 × 12.5 × 5.5 = 756.25; base 2.5 × 25 × 3.5 = 218.75, roof 131.25;
        // face A 2 × 0.05 × 3.63 × 24 = 8.712, face B 6 × 0.05 × 2.01 × 24 = 14.472; plates
        // 16 × 0.6912 = 11.0592.
        TankWeightsCase{"halfAlongA", {.aFull = 3, .bFull = 2, .hFull = 2, .aHalf = 1}, 756.25, 218.75, 131.25, 23.184,
                        11.0592, 0, 0, 16, 1156.4932},
        // 3 × 2 × 3: walls 10 × 12.5 × 7.5 = 937.5; base 187.5, roof 112.5; face A 4 × 0.05 × 3.09
        // × 24 = 14.832, face B 8 × 0.05 × 2.01 × 24 = 19.296; plates 24 × 0.6912 = 16.5888;
        // inner sheets 2 × 0.05 × 3.09 × 24 + 4 × 0.05 × 2.01 × 24 = 7.416 + 9.648; inner plates
        // 12 × 0.6912 = 8.2944; posts 4 × 0.0002 × 3.75 × 8000 = 24.
        TankWeightsCase{"threeLayers", {.aFull = 3, .bFull = 2, .hFull = 3}, 937.5, 187.5, 112.5, 34.128, 16.5888,
                        17.064, 8.2944, 24, 1337.5752},
        // 2 × 2 × 1½: the half top layer weighs half: 8 × 12.5 × (3.0 + 0.5 × 2.5) = 425.
        TankWeightsCase{"halfLayer", {.aFull = 2, .bFull = 2, .hFull = 1, .hHalf = 1}, 425, 125, 75, 9.648, 5.5296, 0, 0,
                        16, 656.1776},
        // A half layer alone is below one module high: no wall weight, no tension.
        TankWeightsCase{"halfLayerOnly", {.aFull = 2, .bFull = 2, .hHalf = 1}, 0, 125, 75, 0, 0, 0, 0, 8, 208}),
    [](const ::testing::TestParamInfo<TankWeightsCase> &info) { return std::string(info.param.name); });

TEST(BomSheetsHelperTest, aTankShorterThanTheSheetAllowanceGetsSheetsOfLengthZero)
{
    // One half module of 10 cm along A: 0.1 − 0.15 would be negative.
    const TankQuantityInputs inputs =
        sheetsInputs({.bFull = 2, .hFull = 2, .aHalf = 1}, std::nullopt, TankModuleSizes{.halfModuleWidth = 100});
    // The length stops at zero; a negative one would turn into a negative weight and lower the
    // tank's total.
    EXPECT_EQ(BomSheetsHelper::tensionSheetFaceALengthM(inputs), 0);
    // Face B sheets run along B and keep their length of 2 × 1.08 − 0.15 = 2.01 m, as the short
    // half module lies along A.
    EXPECT_DOUBLE_EQ(BomSheetsHelper::tensionSheetFaceBLengthM(inputs), 2.01);
    EXPECT_EQ(BomSheetsHelper::tensionSheetFaceAWeightKg(inputs), 0);
}

TEST(BomSheetsHelperTest, aFittingSnapshotGivesEveryThickness)
{
    // Arguments run roof, base, layers from the bottom, tension, posts. No value matches the fixed
    // strategy, so a thickness taken from the wrong source fails its check.
    const ResolvedThicknessSnapshot stored(1.2, 2.2, {2.8, 2.4}, 2.6, 3.4);
    const TankQuantityInputs inputs = sheetsInputs({.aFull = 2, .bFull = 2, .hFull = 2}, stored);
    EXPECT_EQ(BomSheetsHelper::layerThicknesses(inputs), (std::vector<double>{2.8, 2.4}));
    EXPECT_EQ(BomSheetsHelper::roofSheetThickness(inputs), 1.2);
    EXPECT_EQ(BomSheetsHelper::baseSheetThickness(inputs), 2.2);
    EXPECT_EQ(BomSheetsHelper::tensionThicknessMm(inputs), 2.6);
    EXPECT_EQ(BomSheetsHelper::postThicknessMm(inputs), 3.4);
    // 8 × 12.5 × (2.8 + 2.4)
    EXPECT_NEAR(BomSheetsHelper::layer1FullWeightKg(inputs), 520, 1e-9);
}

// The fallback is per value, not for the snapshot as a whole: with three stored layers for a
// two-layer tank, the layers come from the strategy as 3.0 and 2.5, while roof, base, tension and
// posts keep their stored thicknesses.
TEST(BomSheetsHelperTest, aSnapshotWithTheWrongLayerCountYieldsItsLayersToTheRules)
{
    const ResolvedThicknessSnapshot stored(1.2, 2.2, {2.8, 2.4, 2.0}, 2.6, 3.4);
    const TankQuantityInputs inputs = sheetsInputs({.aFull = 2, .bFull = 2, .hFull = 2}, stored);
    // Has to exist before the call that logs, or the message would be missed.
    test::DebugLogCapture log;
    EXPECT_EQ(BomSheetsHelper::layerThicknesses(inputs), (std::vector<double>{3.0, 2.5}));
    // Compared right after that one call, so the list must hold exactly one message.
    EXPECT_EQ(log.lines(),
              QStringList{QStringLiteral(
                  "Thickness snapshot layerMm length 3 does not match k=2; resolving layers from rules.")});
    EXPECT_EQ(BomSheetsHelper::roofSheetThickness(inputs), 1.2);
    EXPECT_EQ(BomSheetsHelper::baseSheetThickness(inputs), 2.2);
    EXPECT_EQ(BomSheetsHelper::tensionThicknessMm(inputs), 2.6);
    EXPECT_EQ(BomSheetsHelper::postThicknessMm(inputs), 3.4);
}

TEST(BomSheetsHelperTest, theRulesOfTheTanksMaterialAndStatusGiveTheThicknesses)
{
    // The same thicknesses as the resolver that offers store, for each material and status.
    for (const bool stainless : {false, true}) {
        for (const bool official : {false, true}) {
            // Three full layers and a half one have to agree with the 3 and 1 passed to the
            // resolver below; the two sides would otherwise describe different tanks.
            const TankParametersModel tank(
                {.aFull = 4, .bFull = 3, .hFull = 3, .hHalf = 1, .isOfficial = official, .isStainless = stainless});
            const TankModuleSizes sizes;
            // No snapshot is given, so the thicknesses have to come from the rules. The same sizes
            // go into the volume below, because the resolver takes the volume as an input.
            const TankQuantityInputs inputs =
                TankQuantityInputs::fromRules(tank, ThicknessRules::defaults(), std::nullopt, sizes);
            const ResolvedThicknessSnapshot expected = ThicknessRulesResolver::resolve(
                3, 1, official, stainless, ThicknessRules::defaults(), BomDimensionsHelper::volumeM3(tank, sizes));
            SCOPED_TRACE(testing::Message() << "stainless " << stainless << " official " << official);
            EXPECT_EQ(BomSheetsHelper::layerThicknesses(inputs), expected.layerMm());
            EXPECT_EQ(BomSheetsHelper::roofSheetThickness(inputs), expected.roofMm());
            EXPECT_EQ(BomSheetsHelper::baseSheetThickness(inputs), expected.baseMm());
            EXPECT_EQ(BomSheetsHelper::tensionThicknessMm(inputs), expected.tensionMm());
            EXPECT_EQ(BomSheetsHelper::postThicknessMm(inputs), expected.postMm());
        }
    }
}

TEST(BomSheetsHelperTest, quantitiesWithoutAStrategyAreRefused)
{
    // The constructor itself rejects a null strategy, even for a default tank, so the error
    // appears before a quantity is asked for.
    EXPECT_THROW(TankQuantityInputs(TankParametersModel(), nullptr, {}, {}, std::nullopt, {}), ArgumentError);
}
