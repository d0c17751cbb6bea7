#pragma once

#include "features/calculator/models/tank_parameters_model.h"

namespace quorvalin {

// The module counts of one tank along A (length), B (width) and H (layers), as the rules that
// judge a tank's size need them. The half values are 0 or 1, as in the tank parameters.
struct TankModuleCounts {
    static TankModuleCounts of(const TankParametersModel &tank)
    {
        return TankModuleCounts{.aFull = tank.aFull(),
                                .aHalf = tank.aHalf(),
                                .bFull = tank.bFull(),
                                .bHalf = tank.bHalf(),
                                .hFull = tank.hFull(),
                                .hHalf = tank.hHalf()};
    }

    int aFull = 0;
    int aHalf = 0;
    int bFull = 0;
    int bHalf = 0;
    int hFull = 0;
    int hHalf = 0;

    double lengthModules() const { return aFull + 0.5 * aHalf; }
    double widthModules() const { return bFull + 0.5 * bHalf; }
    double heightModules() const { return hFull + 0.5 * hHalf; }
};

} // namespace quorvalin
