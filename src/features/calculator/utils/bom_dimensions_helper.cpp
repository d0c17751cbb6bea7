/*
 * Derives a tank's dimensions, volume and counts of bolts, seals and tension plates from its
 * module and panel counts. Module sizes are divided by ten to give centimetres, which volumeM3
 * turns into metres. Some counts build on others: seal18mm subtracts seal30x30, and totalBolts
 * adds four for each tension plate.
 */
#include "features/calculator/utils/bom_dimensions_helper.h"

#include "features/calculator/utils/bom_sheets_helper.h"

#include <algorithm>
#include <cmath>

namespace quorvalin {

double BomDimensionsHelper::lengthCm(const TankParametersModel &tank, const TankModuleSizes &sizes)
{
    return tank.aFull() * (sizes.fullModuleWidth / 10) + tank.aHalf() * (sizes.halfModuleWidth / 10);
}

double BomDimensionsHelper::widthCm(const TankParametersModel &tank, const TankModuleSizes &sizes)
{
    return tank.bFull() * (sizes.fullModuleWidth / 10) + tank.bHalf() * (sizes.halfModuleWidth / 10);
}

double BomDimensionsHelper::heightCm(const TankParametersModel &tank, const TankModuleSizes &sizes)
{
    // Full modules count with their length here, half ones with their width.
    return tank.hFull() * (sizes.fullModuleLength / 10) + tank.hHalf() * (sizes.halfModuleWidth / 10);
}

double BomDimensionsHelper::volumeM3(const TankParametersModel &tank, const TankModuleSizes &sizes)
{
    return (lengthCm(tank, sizes) / 100) * (widthCm(tank, sizes) / 100) * (heightCm(tank, sizes) / 100);
}

int BomDimensionsHelper::totalBolts(const TankParametersModel &tank)
{
    const int eA = 16 * tank.aFull() + 9 * tank.aHalf();
    const int eB = 16 * tank.bFull() + 9 * tank.bHalf();
    const int eH = 16 * tank.hFull() + 9 * tank.hHalf();
    // Stays a double so that a fractional height reaches the rounding of the face counts.
    const double f = tank.heightInModules() + 1;
    const int panelsA = tank.panelCountA();
    const int panelsB = tank.panelCountB();

    // llround rounds halves away from zero.
    const long long faceA = std::llround(2 * (eA * f + eH * (panelsA + 1)));
    const long long faceB = std::llround(2 * (eB * f + eH * (panelsB + 1)));
    // The max keeps a count of zero panels from going negative.
    const long long innerA = 2LL * std::max(panelsA - 1, 0) * eB;
    // A bFull of 3 gives 0.5, rounded up to 1; with eA 32 and bHalf 1, innerB is 2 * 32 * 2 = 128.
    // A bFull of 2 gives 0, and innerB is then 0 whatever bHalf is.
    const double innerBRows = tank.bFull() / 2.0 - 1;
    const long long innerB =
        innerBRows > 0 ? 2LL * eA * (tank.bHalf() + static_cast<long long>(std::ceil(innerBRows))) : 0;
    const long long plates = 4LL * tensionPlateCount(tank);
    return static_cast<int>(faceA + faceB + innerA + innerB + plates);
}

int BomDimensionsHelper::seal30x30(const TankParametersModel &tank)
{
    const int layers = tank.layerCount();
    if (layers <= 1)
        return 0;
    // Three layers with 4 and 3 panels give 2 * 2 * (3 + 2) = 20.
    return 2 * (layers - 1) * (std::max(tank.panelCountA() - 1, 0) + std::max(tank.panelCountB() - 1, 0));
}

int BomDimensionsHelper::seal18mm(const TankParametersModel &tank)
{
    // The same tank gives 2 * 9 * 4 = 72, less those 20, so 52.
    return 2 * (tank.panelCountA() + tank.panelCountB() + 2) * (tank.layerCount() + 1) - seal30x30(tank);
}

int BomDimensionsHelper::tensionPlateCount(const TankParametersModel &tank)
{
    return 2 * BomSheetsHelper::tensionSheetCount(tank);
}

} // namespace quorvalin
