#pragma once

#include "features/calculator/models/tank_parameters_model.h"

namespace quorvalin {

// Wall modules of one tank. A full layer has 2 × aFull + 2 × bFull full-size modules and
// 2 × aHalf + 2 × bHalf half-size ones; the half top layer has 2 × aFull + 2 × bFull half-size
// modules and nothing else.
namespace BomWallModuleTotals {

struct WallModuleTotals {
    int fullSize = 0;
    int halfSize = 0;
    int all = 0;
};

WallModuleTotals calculateWallModuleTotals(const TankParametersModel &tank);
// All wall modules of the first three layers only (electricity is counted on them).
int calculateActiveLayersWallModules(const TankParametersModel &tank);
int wallModuleCount(const TankParametersModel &tank);

} // namespace BomWallModuleTotals

} // namespace quorvalin
