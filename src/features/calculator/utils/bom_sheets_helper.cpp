/*
 * Works out the sheet thicknesses, part counts and weights of one tank with functions that keep no
 * state between calls. Thicknesses come from the stored snapshot where it can supply them, else
 * from the strategy or the thickness rules, which are fed the tank volume. Counts depend on the
 * tank parameters alone; the weight functions combine them with a thickness and fixed sizes.
 * Perimeter and inner tension share the same face and plate weight formulas, and the total adds up
 * the separate component weights.
 */
#include "features/calculator/utils/bom_sheets_helper.h"

#include "features/calculator/utils/bom_dimensions_helper.h"
#include "features/calculator/utils/thickness_rules_resolver.h"

#include <algorithm>

namespace quorvalin {

namespace {

// 1.25 m × 1.25 m of sheet per full wall module, 8 kg per m² and mm.
constexpr double kSheetsModuleAreaM2 = 1.5625;
constexpr double kSheetsKgPerM2Mm = 8;

double sheetsVolumeM3(const TankQuantityInputs &inputs)
{
    return BomDimensionsHelper::volumeM3(inputs.tank(), inputs.sizes());
}

// Panels across a face, less the two at the corners, never below 0.
int sheetsInnerJoints(int panelCount) { return panelCount < 2 ? 0 : panelCount - 1; }

} // namespace

std::vector<double> BomSheetsHelper::layerThicknesses(const TankQuantityInputs &inputs)
{
    const TankParametersModel &tank = inputs.tank();
    if (auto stored = ThicknessRulesResolver::usableLayerMm(tank.hFull(), tank.hHalf(), inputs.snapshot()))
        return *stored;
    const int layers = tank.layerCount();
    const double volume = sheetsVolumeM3(inputs);
    std::vector<double> thicknesses;
    // The strategy numbers layers from 1 while the vector is indexed from 0, so entry i belongs to
    // layer i + 1. With a layer count of 0 the list stays empty.
    for (int layer = 1; layer <= layers; ++layer)
        thicknesses.push_back(inputs.strategy().getLayerThickness(layer, layers, tank.projectStatus(), volume));
    return thicknesses;
}

double BomSheetsHelper::roofSheetThickness(const TankQuantityInputs &inputs)
{
    // Only the snapshot's presence is tested here, as for the base, post and tension thicknesses.
    // A snapshot whose layer list layerThicknesses turned down still supplies these four values,
    // so one tank can mix stored and rule-based figures.
    if (inputs.snapshot())
        return inputs.snapshot()->roofMm();
    return inputs.strategy().getTopThickness(inputs.tank().projectStatus(), sheetsVolumeM3(inputs));
}

double BomSheetsHelper::baseSheetThickness(const TankQuantityInputs &inputs)
{
    if (inputs.snapshot())
        return inputs.snapshot()->baseMm();
    const TankParametersModel &tank = inputs.tank();
    return inputs.strategy().getBaseThickness(tank.projectStatus(), tank.layerCount(), sheetsVolumeM3(inputs));
}

double BomSheetsHelper::postThicknessMm(const TankQuantityInputs &inputs)
{
    if (inputs.snapshot())
        return inputs.snapshot()->postMm();
    return inputs.postThickness().resolve(sheetsVolumeM3(inputs));
}

double BomSheetsHelper::tensionThicknessMm(const TankQuantityInputs &inputs)
{
    if (inputs.snapshot())
        return inputs.snapshot()->tensionMm();
    return inputs.tensionThickness().resolve(sheetsVolumeM3(inputs));
}

double BomSheetsHelper::baseSheetWeightKg(const TankQuantityInputs &inputs)
{
    // The 25 equals 2 × kSheetsModuleAreaM2 × kSheetsKgPerM2Mm but is written out, here and for
    // the roof, so changing either constant does not reach these two weights.
    return baseSheetThickness(inputs) * 25 * (inputs.tank().footprintInModules() / 2);
}

double BomSheetsHelper::roofSheetWeightKg(const TankQuantityInputs &inputs)
{
    return roofSheetThickness(inputs) * 25 * (inputs.tank().footprintInModules() / 2);
}

double BomSheetsHelper::layer1FullWeightKg(const TankQuantityInputs &inputs)
{
    const TankParametersModel &tank = inputs.tank();
    if (tank.heightInModules() < 1)
        return 0;
    const int perimeter = tank.perimeterInModules();
    const std::vector<double> thicknesses = layerThicknesses(inputs);
    double weight = 0;
    for (size_t i = 0; i < thicknesses.size(); ++i) {
        // Only the last entry can be the half layer, because the list runs from the bottom up.
        const bool halfTop = tank.hHalf() == 1 && i + 1 == thicknesses.size();
        // With a perimeter of 8 and layers of 3 mm and 2 mm, the upper one half, this adds 8 ×
        // 1.5625 × 3 × 8 = 300 kg and then 8 × 1.5625 × 2 × 8 × 0.5 = 100 kg.
        weight += perimeter * kSheetsModuleAreaM2 * thicknesses[i] * kSheetsKgPerM2Mm * (halfTop ? 0.5 : 1);
    }
    return weight;
}

int BomSheetsHelper::innerPostCount(const TankParametersModel &tank)
{
    // A side with fewer than two panels has no inner joint to carry a post; returning early also
    // keeps a count of 0 from producing a negative factor.
    if (tank.panelCountA() < 2 || tank.panelCountB() < 2)
        return 0;
    // The joints along B are halved with the remainder dropped: 4 panels by 5 give 3 × (4 / 2) = 6
    // posts, while B = 2 gives 1 / 2 = 0 and so none.
    return (tank.panelCountA() - 1) * ((tank.panelCountB() - 1) / 2);
}

int BomSheetsHelper::totalPostCount(const TankParametersModel &tank) { return innerPostCount(tank) + 4; }

double BomSheetsHelper::postLengthM(const TankParametersModel &tank) { return (tank.hFull() + tank.hHalf()) * 1.25; }

double BomSheetsHelper::postWeightKg(const TankParametersModel &tank)
{
    // The cross-section is fixed at 0.0002 m² and does not follow postThicknessMm. Four posts of
    // 2.5 m weigh 4 × 0.0002 × 2.5 × 8000 = 16 kg.
    return totalPostCount(tank) * 0.0002 * postLengthM(tank) * 8000;
}

int BomSheetsHelper::tensionLevelCount(const TankParametersModel &tank)
{
    return tank.layerCount() < 2 ? 0 : tank.layerCount() - 1;
}

int BomSheetsHelper::perimeterTensionSheetFaceCount(const TankParametersModel &tank, int panelCount)
{
    // Two sheets per inner joint and level: 4 panels and 3 layers give 3 × 2 × 2 = 12.
    return sheetsInnerJoints(panelCount) * 2 * tensionLevelCount(tank);
}

int BomSheetsHelper::tensionSheetFaceACount(const TankParametersModel &tank)
{
    return perimeterTensionSheetFaceCount(tank, tank.panelCountB());
}

int BomSheetsHelper::tensionSheetFaceBCount(const TankParametersModel &tank)
{
    return perimeterTensionSheetFaceCount(tank, tank.panelCountA());
}

int BomSheetsHelper::tensionSheetCount(const TankParametersModel &tank)
{
    return tensionSheetFaceACount(tank) + tensionSheetFaceBCount(tank);
}

double BomSheetsHelper::tensionSheetFaceALengthM(const TankQuantityInputs &inputs)
{
    // A side of 500 cm gives 4.85 m; a side under 15 cm would go negative without the clamp and
    // subtract weight from the totals.
    return std::max(BomDimensionsHelper::lengthCm(inputs.tank(), inputs.sizes()) / 100 - 0.15, 0.0);
}

double BomSheetsHelper::tensionSheetFaceBLengthM(const TankQuantityInputs &inputs)
{
    return std::max(BomDimensionsHelper::widthCm(inputs.tank(), inputs.sizes()) / 100 - 0.15, 0.0);
}

double BomSheetsHelper::tensionSheetFaceWeightKg(const TankQuantityInputs &inputs, int count, double lengthM)
{
    // Twelve sheets of 4.85 m at 2 mm weigh 12 × 0.05 × 4.85 × 2 × 8 = 46.56 kg. Inner tension
    // sheets use this formula too, so a new width changes both kinds.
    return count * 0.05 * lengthM * tensionThicknessMm(inputs) * kSheetsKgPerM2Mm;
}

double BomSheetsHelper::tensionSheetFaceAWeightKg(const TankQuantityInputs &inputs)
{
    return tensionSheetFaceWeightKg(inputs, tensionSheetFaceACount(inputs.tank()), tensionSheetFaceALengthM(inputs));
}

double BomSheetsHelper::tensionSheetFaceBWeightKg(const TankQuantityInputs &inputs)
{
    return tensionSheetFaceWeightKg(inputs, tensionSheetFaceBCount(inputs.tank()), tensionSheetFaceBLengthM(inputs));
}

double BomSheetsHelper::tensionSheetWeightKg(const TankQuantityInputs &inputs)
{
    return tensionSheetFaceAWeightKg(inputs) + tensionSheetFaceBWeightKg(inputs);
}

double BomSheetsHelper::tensionPlateWeightKgOf(const TankQuantityInputs &inputs, int count)
{
    // Ten plates at 2 mm weigh 10 × 0.12 × 0.24 × 2 × 8 = 4.608 kg.
    return count * 0.12 * 0.24 * tensionThicknessMm(inputs) * kSheetsKgPerM2Mm;
}

double BomSheetsHelper::tensionPlateWeightKg(const TankQuantityInputs &inputs)
{
    return tensionPlateWeightKgOf(inputs, BomDimensionsHelper::tensionPlateCount(inputs.tank()));
}

int BomSheetsHelper::araGergiSheetFaceACount(const TankParametersModel &tank)
{
    // Two layers already have one tension level, but it gets perimeter sheets only; inner sheets
    // start at three layers, where both levels receive them.
    if (tank.layerCount() <= 2)
        return 0;
    // One sheet per joint and level, half of what the perimeter takes: 4 panels and 3 layers give
    // 3 × 2 = 6.
    return sheetsInnerJoints(tank.panelCountB()) * tensionLevelCount(tank);
}

int BomSheetsHelper::araGergiSheetFaceBCount(const TankParametersModel &tank)
{
    if (tank.layerCount() <= 2)
        return 0;
    return sheetsInnerJoints(tank.panelCountA()) * tensionLevelCount(tank);
}

int BomSheetsHelper::araGergiSheetCount(const TankParametersModel &tank)
{
    return araGergiSheetFaceACount(tank) + araGergiSheetFaceBCount(tank);
}

int BomSheetsHelper::araGergiPlateCount(const TankParametersModel &tank) { return 2 * araGergiSheetCount(tank); }

double BomSheetsHelper::araGergiSheetWeightKg(const TankQuantityInputs &inputs)
{
    const TankParametersModel &tank = inputs.tank();
    // Both face counts are 0 in this case, so leaving early just saves the dimension and thickness
    // lookups.
    if (tank.layerCount() <= 2)
        return 0;
    return tensionSheetFaceWeightKg(inputs, araGergiSheetFaceACount(tank), tensionSheetFaceALengthM(inputs))
        + tensionSheetFaceWeightKg(inputs, araGergiSheetFaceBCount(tank), tensionSheetFaceBLengthM(inputs));
}

double BomSheetsHelper::araGergiPlateWeightKg(const TankQuantityInputs &inputs)
{
    return tensionPlateWeightKgOf(inputs, araGergiPlateCount(inputs.tank()));
}

int BomSheetsHelper::workshopTensionPlateCount(const TankParametersModel &tank)
{
    return BomDimensionsHelper::tensionPlateCount(tank) + araGergiPlateCount(tank);
}

double BomSheetsHelper::workshopTensionPlateWeightKg(const TankQuantityInputs &inputs)
{
    return tensionPlateWeightKg(inputs) + araGergiPlateWeightKg(inputs);
}

int BomSheetsHelper::workshopTensionSheetFaceACount(const TankParametersModel &tank)
{
    return tensionSheetFaceACount(tank) + araGergiSheetFaceACount(tank);
}

int BomSheetsHelper::workshopTensionSheetFaceBCount(const TankParametersModel &tank)
{
    return tensionSheetFaceBCount(tank) + araGergiSheetFaceBCount(tank);
}

// True exactly when tensionLevelCount is above 0, so the two conditions have to change together.
bool BomSheetsHelper::hasWorkshopTension(const TankParametersModel &tank) { return tank.layerCount() > 1; }

double BomSheetsHelper::totalSheetWeightKg(const TankQuantityInputs &inputs)
{
    // Perimeter and inner parts enter separately. The workshop functions return their sums, so
    // adding those here as well would count the tension parts twice.
    return layer1FullWeightKg(inputs) + baseSheetWeightKg(inputs) + roofSheetWeightKg(inputs)
        + tensionPlateWeightKg(inputs) + tensionSheetWeightKg(inputs) + araGergiPlateWeightKg(inputs)
        + araGergiSheetWeightKg(inputs) + postWeightKg(inputs.tank());
}

} // namespace quorvalin
