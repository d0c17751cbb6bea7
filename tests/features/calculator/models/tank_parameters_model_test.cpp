/*
 * Checks the quantities a tank derives from its full and half module counts, and the ladder rule
 * and project status that depend on its fields. One parameterised test compares all derived terms
 * for each sample tank; the plain tests cover the half top layer and the official flag.
 */
#include "features/calculator/models/tank_parameters_model.h"
#include "features/calculator/utils/tank_calculator.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

struct TankTermsCase {
    // Becomes the suffix of the generated test name, so it must be unique and hold only letters,
    // digits or underscores.
    const char *name;
    TankParametersModel::Fields fields;
    double length;
    double width;
    double height;
    int layers;
    int panelsA;
    int panelsB;
    double footprint;
    // Can be an integer because each side is counted twice: with A at 0.5 and B at 2 it is 1 + 4 =
    // 5.
    int perimeter;
    bool ladder;
};

class TankParametersTermsTest : public ::testing::TestWithParam<TankTermsCase> {};

} // namespace

TEST_P(TankParametersTermsTest, derivesItsTermsFromTheModuleCounts)
{
    const TankTermsCase &c = GetParam();
    const TankParametersModel tank(c.fields);
    // Exact comparison of doubles works because halves have an exact binary form.
    EXPECT_EQ(tank.lengthInModules(), c.length);
    EXPECT_EQ(tank.widthInModules(), c.width);
    EXPECT_EQ(tank.heightInModules(), c.height);
    EXPECT_EQ(tank.layerCount(), c.layers);
    EXPECT_EQ(tank.panelCountA(), c.panelsA);
    EXPECT_EQ(tank.panelCountB(), c.panelsB);
    EXPECT_EQ(tank.footprintInModules(), c.footprint);
    EXPECT_EQ(tank.perimeterInModules(), c.perimeter);
    // Among these tanks the ladder starts above one module of height: 1.5 needs one, 1 does not.
    EXPECT_EQ(TankCalculator::requiresClimbingLadder(tank), c.ladder);
}

INSTANTIATE_TEST_SUITE_P(
    Tanks, TankParametersTermsTest,
    ::testing::Values(
        // 3½ × 2 × 2: each half module is one panel; perimeter 2 × 3.5 + 2 × 2.
        TankTermsCase{"halfAlongA", {.aFull = 3, .bFull = 2, .hFull = 2, .aHalf = 1}, 3.5, 2, 2, 2, 4, 2, 7, 11, true},
        TankTermsCase{"onlyAHalfModule", {.aFull = 0, .bFull = 2, .hFull = 2, .aHalf = 1}, 0.5, 2, 2, 2, 1, 2, 1, 5, true},
        // The half layer counts as a layer and already needs a ladder.
        TankTermsCase{"halfLayer", {.aFull = 2, .bFull = 2, .hFull = 1, .hHalf = 1}, 2, 2, 1.5, 2, 2, 2, 4, 8, true},
        TankTermsCase{"oneFullLayer", {.aFull = 2, .bFull = 2, .hFull = 1}, 2, 2, 1, 1, 2, 2, 4, 8, false},
        TankTermsCase{"halfLayerOnly", {.aFull = 1, .bFull = 1, .hHalf = 1}, 1, 1, 0.5, 1, 1, 1, 1, 4, false},
        TankTermsCase{"empty", {}, 0, 0, 0, 0, 0, 0, 0, 0, false}),
    [](const ::testing::TestParamInfo<TankTermsCase> &info) { return std::string(info.param.name); });

TEST(TankParametersModelTest, onlyTheLastLayerOfAHalfLayerTankIsTheHalfTopLayer)
{
    // Layers are numbered from 1, so two full layers and a half make layer 3 the half one.
    const TankParametersModel withHalf({.aFull = 2, .bFull = 2, .hFull = 2, .hHalf = 1});
    EXPECT_FALSE(withHalf.isHalfTopLayer(2));
    EXPECT_TRUE(withHalf.isHalfTopLayer(3));
    const TankParametersModel withoutHalf({.aFull = 2, .bFull = 2, .hFull = 3});
    EXPECT_FALSE(withoutHalf.isHalfTopLayer(3));
}

TEST(TankParametersModelTest, officialTanksHaveTheResmiStatus)
{
    EXPECT_EQ(TankParametersModel({.isOfficial = true}).projectStatus(), ProjectStatus::Resmi);
    // Stainless is set here to show that the material does not affect the status.
    EXPECT_EQ(TankParametersModel({.isOfficial = false, .isStainless = true}).projectStatus(), ProjectStatus::Normal);
}
