/*
 * Checks how many wall modules a tank needs, split into full-size and half-size, for a table of
 * tank shapes. Each row runs through calculateWallModuleTotals, wallModuleCount and
 * calculateActiveLayersWallModules on the same tank, so the first two also have to agree on the
 * overall count.
 */
#include "features/calculator/utils/bom_wall_module_totals.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

struct WallModulesCase {
    const char *name;
    TankParametersModel::Fields fields;
    int fullSize;
    // A half top layer adds to this count too: the row with both halves expects 3 × 2 + 8 = 14.
    int halfSize;
    // Full-size and half-size modules of the full layers, three layers at the most, so four full
    // layers of 8 give 24 and not 32.
    int active;
};

class BomWallModuleTotalsTest : public ::testing::TestWithParam<WallModulesCase> {};

} // namespace

TEST_P(BomWallModuleTotalsTest, countsTheWallModulesOfEveryLayer)
{
    const WallModulesCase &c = GetParam();
    const TankParametersModel tank(c.fields);
    const BomWallModuleTotals::WallModuleTotals totals = BomWallModuleTotals::calculateWallModuleTotals(tank);
    EXPECT_EQ(totals.fullSize, c.fullSize);
    EXPECT_EQ(totals.halfSize, c.halfSize);
    EXPECT_EQ(totals.all, c.fullSize + c.halfSize);
    EXPECT_EQ(BomWallModuleTotals::wallModuleCount(tank), c.fullSize + c.halfSize);
    EXPECT_EQ(BomWallModuleTotals::calculateActiveLayersWallModules(tank), c.active);
}

INSTANTIATE_TEST_SUITE_P(
    Tanks, BomWallModuleTotalsTest,
    ::testing::Values(
        // 2 × 2 + 2 × 2 = 8 per layer, two layers.
        WallModulesCase{"twoByTwoByTwo", {.aFull = 2, .bFull = 2, .hFull = 2}, 16, 0, 16},
        // Per layer 2 × 3 + 2 × 2 = 10 full-size and 2 × 1 half-size modules.
        WallModulesCase{"halfAlongA", {.aFull = 3, .bFull = 2, .hFull = 2, .aHalf = 1}, 20, 4, 24},
        // Layers 1-3: 8 full + 2 half each; the half top layer 4: 8 half-size, not counted as active.
        WallModulesCase{"fourLayersWithHalfTop", {.aFull = 2, .bFull = 2, .hFull = 3, .bHalf = 1, .hHalf = 1}, 24, 14, 30},
        // Four full layers: only three are active.
        WallModulesCase{"fourFullLayers", {.aFull = 2, .bFull = 2, .hFull = 4}, 32, 0, 24},
        WallModulesCase{"empty", {}, 0, 0, 0}),
    [](const ::testing::TestParamInfo<WallModulesCase> &info) { return std::string(info.param.name); });
