#pragma once

#include "features/calculator/models/tank_parameters_model.h"
#include "features/calculator/models/tank_quantity_inputs.h"

#include <vector>

namespace quorvalin {

// Sheet thicknesses (mm), posts, perimeter and inner tension parts and their weights (kg) of
// one tank. A stored thickness snapshot wins over the rules. Weights count 1.5625 m² of sheet
// per full wall module and 1.25 m of post per layer whatever the module sizes, at 8 kg per m²
// and mm of thickness; nothing is rounded.
namespace BomSheetsHelper {

// Bottom layer first, one entry per layer. A snapshot whose list does not fit the layer count
// is logged and the layers come from the rules.
std::vector<double> layerThicknesses(const TankQuantityInputs &inputs);
double roofSheetThickness(const TankQuantityInputs &inputs);
double baseSheetThickness(const TankQuantityInputs &inputs);
double postThicknessMm(const TankQuantityInputs &inputs);
double tensionThicknessMm(const TankQuantityInputs &inputs);

double baseSheetWeightKg(const TankQuantityInputs &inputs);
double roofSheetWeightKg(const TankQuantityInputs &inputs);
// The wall modules of all layers (the name is historical); the half top layer weighs half.
double layer1FullWeightKg(const TankQuantityInputs &inputs);

int innerPostCount(const TankParametersModel &tank);
// The inner posts and the four corner posts.
int totalPostCount(const TankParametersModel &tank);
// 1.25 m per layer, the half layer included.
double postLengthM(const TankParametersModel &tank);
double postWeightKg(const TankParametersModel &tank);

// One tension level between each two layers.
int tensionLevelCount(const TankParametersModel &tank);
// Perimeter tension sheets of one face for `panelCount` panels across it.
int perimeterTensionSheetFaceCount(const TankParametersModel &tank, int panelCount);
// Face A sheets run along A, so their number follows the panels along B; and the other way round.
int tensionSheetFaceACount(const TankParametersModel &tank);
int tensionSheetFaceBCount(const TankParametersModel &tank);
int tensionSheetCount(const TankParametersModel &tank);
// 0.15 m shorter than the side, never below 0.
double tensionSheetFaceALengthM(const TankQuantityInputs &inputs);
double tensionSheetFaceBLengthM(const TankQuantityInputs &inputs);
// Sheets 0.05 m wide.
double tensionSheetFaceWeightKg(const TankQuantityInputs &inputs, int count, double lengthM);
double tensionSheetFaceAWeightKg(const TankQuantityInputs &inputs);
double tensionSheetFaceBWeightKg(const TankQuantityInputs &inputs);
double tensionSheetWeightKg(const TankQuantityInputs &inputs);
// Plates 0.12 m × 0.24 m.
double tensionPlateWeightKgOf(const TankQuantityInputs &inputs, int count);
double tensionPlateWeightKg(const TankQuantityInputs &inputs);

// Inner tension ("ara gergi"), only for tanks of more than two layers.
int araGergiSheetFaceACount(const TankParametersModel &tank);
int araGergiSheetFaceBCount(const TankParametersModel &tank);
int araGergiSheetCount(const TankParametersModel &tank);
int araGergiPlateCount(const TankParametersModel &tank);
double araGergiSheetWeightKg(const TankQuantityInputs &inputs);
double araGergiPlateWeightKg(const TankQuantityInputs &inputs);

// Perimeter and inner tension together, as the workshop cuts them.
int workshopTensionPlateCount(const TankParametersModel &tank);
double workshopTensionPlateWeightKg(const TankQuantityInputs &inputs);
int workshopTensionSheetFaceACount(const TankParametersModel &tank);
int workshopTensionSheetFaceBCount(const TankParametersModel &tank);
bool hasWorkshopTension(const TankParametersModel &tank);

// Wall modules, base, roof, tension parts and posts.
double totalSheetWeightKg(const TankQuantityInputs &inputs);

} // namespace BomSheetsHelper

} // namespace quorvalin
