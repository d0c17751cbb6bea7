#pragma once

#include "features/calculator/models/tank_module_sizes.h"
#include "features/calculator/models/tank_parameters_model.h"

namespace quorvalin {

// Dimensions, bolts, seals and tension plates of one tank. Dimensions use the module sizes;
// nothing is rounded.
namespace BomDimensionsHelper {

double lengthCm(const TankParametersModel &tank, const TankModuleSizes &sizes);
double widthCm(const TankParametersModel &tank, const TankModuleSizes &sizes);
// The half layer is as high as a half module is wide.
double heightCm(const TankParametersModel &tank, const TankModuleSizes &sizes);
double volumeM3(const TankParametersModel &tank, const TankModuleSizes &sizes);

int totalBolts(const TankParametersModel &tank);
// Metres of profile.
int seal30x30(const TankParametersModel &tank);
int seal18mm(const TankParametersModel &tank);
// Two plates per perimeter tension sheet.
int tensionPlateCount(const TankParametersModel &tank);

} // namespace BomDimensionsHelper

} // namespace quorvalin
