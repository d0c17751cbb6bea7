#pragma once

#include "features/calculator/models/project_status.h"

namespace quorvalin {

// Answers the roof, base and wall-layer sheet thickness of a tank, in mm.
class ThicknessStrategy {
public:
    virtual ~ThicknessStrategy() = default;

    virtual double getTopThickness(ProjectStatus status, double volumeM3) const = 0;
    virtual double getBaseThickness(ProjectStatus status, int layerCount, double volumeM3) const = 0;
    // Wall layer `layer` (1 = bottom) of a tank of `layerCount` layers.
    virtual double getLayerThickness(int layer, int layerCount, ProjectStatus status, double volumeM3) const = 0;

protected:
    ThicknessStrategy() = default;
    ThicknessStrategy(const ThicknessStrategy &) = default;
    ThicknessStrategy &operator=(const ThicknessStrategy &) = default;
};

} // namespace quorvalin
