/*
 * Counts the wall modules of a tank by walking its layers from the bottom. One loop serves the
 * public functions, which differ in the last layer they pass and in whether they return the split
 * or just the sum.
 */
#include "features/calculator/utils/bom_wall_module_totals.h"

#include <algorithm>

namespace quorvalin {

namespace {

BomWallModuleTotals::WallModuleTotals wallModulesOfLayers(const TankParametersModel &tank, int lastLayer)
{
    const int sides = 2 * tank.aFull() + 2 * tank.bFull();
    const int halfSides = 2 * tank.aHalf() + 2 * tank.bHalf();
    BomWallModuleTotals::WallModuleTotals totals;
    for (int layer = 1; layer <= lastLayer; ++layer) {
        if (tank.isHalfTopLayer(layer)) {
            // With aFull 2, bFull 1, aHalf 1 and two full layers under a half one, the totals are
            // 12 full-size and 4 + 6 = 10 half-size, 22 in all.
            totals.halfSize += sides;
        } else {
            totals.fullSize += sides;
            totals.halfSize += halfSides;
        }
    }
    totals.all = totals.fullSize + totals.halfSize;
    return totals;
}

} // namespace

BomWallModuleTotals::WallModuleTotals BomWallModuleTotals::calculateWallModuleTotals(const TankParametersModel &tank)
{
    return wallModulesOfLayers(tank, tank.layerCount());
}

int BomWallModuleTotals::calculateActiveLayersWallModules(const TankParametersModel &tank)
{
    return wallModulesOfLayers(tank, std::min(tank.layerCount(), 3)).all;
}

int BomWallModuleTotals::wallModuleCount(const TankParametersModel &tank)
{
    return calculateWallModuleTotals(tank).all;
}

} // namespace quorvalin
