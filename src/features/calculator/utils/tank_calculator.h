#pragma once

#include "features/calculator/models/tank_parameters_model.h"

namespace quorvalin {

namespace TankCalculator {

// A tank higher than one full layer needs a climbing ladder; one full layer and a half layer
// already does.
inline bool requiresClimbingLadder(const TankParametersModel &tank) { return tank.heightInModules() > 1; }

} // namespace TankCalculator

} // namespace quorvalin
