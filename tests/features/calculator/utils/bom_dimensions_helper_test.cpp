/*
 * Checks the outer measures and volume worked out from module counts and module sizes. A table
 * covers the default sizes, and a separate test changes the sizes to show which measure depends on
 * which one. Sizes go in as millimetres; lengths come out in centimetres and volume in cubic
 * metres.
 */
#include "features/calculator/utils/bom_dimensions_helper.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// One tank with its expected measures. The name becomes part of the test's name, so it must be
// unique and use only letters, digits and underscores.
struct TankDimensionsCase {
    const char *name;
    TankParametersModel::Fields fields;
    double lengthCm;
    double widthCm;
    double heightCm;
    double volumeM3;
};

class TankDimensionsTest : public ::testing::TestWithParam<TankDimensionsCase> {};

} // namespace

TEST_P(TankDimensionsTest, measuresTheTankWithTheDefaultModuleSizes)
{
    const TankDimensionsCase &c = GetParam();
    const TankParametersModel tank(c.fields);
    // Left at its defaults, which the table takes as 108 cm for a full module and 54 cm for a half
    // one.
    const TankModuleSizes sizes;
    EXPECT_DOUBLE_EQ(BomDimensionsHelper::lengthCm(tank, sizes), c.lengthCm);
    EXPECT_DOUBLE_EQ(BomDimensionsHelper::widthCm(tank, sizes), c.widthCm);
    EXPECT_DOUBLE_EQ(BomDimensionsHelper::heightCm(tank, sizes), c.heightCm);
    // For halfAlongA: 3.78 × 2.16 × 2.16 = 17.635968.
    EXPECT_DOUBLE_EQ(BomDimensionsHelper::volumeM3(tank, sizes), c.volumeM3);
}

INSTANTIATE_TEST_SUITE_P(
    Tanks, TankDimensionsTest,
    ::testing::Values(
        // 378 = 3 × 108 + 54; the volume keeps all its decimals.
        TankDimensionsCase{"halfAlongA", {.aFull = 3, .bFull = 2, .hFull = 2, .aHalf = 1}, 378, 216, 216, 17.635968},
        TankDimensionsCase{"onlyAHalfModule", {.bFull = 1, .hFull = 1, .aHalf = 1}, 54, 108, 108, 0.629856},
        // The half layer is as high as a half module is wide: 108 + 54.
        TankDimensionsCase{"halfLayer", {.aFull = 1, .bFull = 1, .hFull = 1, .hHalf = 1}, 108, 108, 162, 1.889568},
        TankDimensionsCase{"empty", {}, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<TankDimensionsCase> &info) { return std::string(info.param.name); });

TEST(BomDimensionsHelperTest, theHalfModuleWidthChangesOnlyTanksWithHalves)
{
    // The length differs from the width here so that a mix-up shows: one full and one half module
    // give 108 + 60 = 168 cm across, but 120 + 60 = 180 cm high.
    const TankModuleSizes wider{.fullModuleWidth = 1080, .fullModuleLength = 1200, .halfModuleWidth = 600};
    const TankParametersModel halves({.aFull = 1, .bFull = 1, .hFull = 1, .aHalf = 1, .bHalf = 1, .hHalf = 1});
    EXPECT_DOUBLE_EQ(BomDimensionsHelper::lengthCm(halves, wider), 168);
    EXPECT_DOUBLE_EQ(BomDimensionsHelper::widthCm(halves, wider), 168);
    // Full layers follow the module length, the half layer the half width.
    EXPECT_DOUBLE_EQ(BomDimensionsHelper::heightCm(halves, wider), 180);

    const TankParametersModel noHalves({.aFull = 2, .bFull = 3, .hFull = 1});
    // Only the half width differs from the defaults; without half modules the results stay at
    // multiples of 108.
    const TankModuleSizes otherHalf{.halfModuleWidth = 600};
    EXPECT_DOUBLE_EQ(BomDimensionsHelper::lengthCm(noHalves, otherHalf), 216);
    EXPECT_DOUBLE_EQ(BomDimensionsHelper::widthCm(noHalves, otherHalf), 324);
    EXPECT_DOUBLE_EQ(BomDimensionsHelper::heightCm(noHalves, otherHalf), 108);
}
