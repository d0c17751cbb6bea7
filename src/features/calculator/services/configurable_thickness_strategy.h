#pragma once

#include "features/calculator/models/project_status.h"
#include "features/calculator/services/thickness_strategy.h"
#include "features/settings/models/material_thickness_profile.h"

namespace quorvalin {

// Answers the roof, base and wall-layer thickness of a tank from one material profile.
class ConfigurableThicknessStrategy : public ThicknessStrategy {
public:
    explicit ConfigurableThicknessStrategy(MaterialThicknessProfile profile) : m_profile(std::move(profile)) {}

    const MaterialThicknessProfile &profile() const { return m_profile; }

    // Official: the fixed official roof; normal: the normal roof resolved at the volume.
    double getTopThickness(ProjectStatus status, double volumeM3) const override;
    // Official: wall layer 1 of the layer count; normal: the profile's base for the layer count.
    double getBaseThickness(ProjectStatus status, int layerCount, double volumeM3) const override;
    // The profile's wall layer `layer` (1 = bottom) for the layer count and project kind.
    double getLayerThickness(int layer, int layerCount, ProjectStatus status, double volumeM3) const override;

private:
    MaterialThicknessProfile m_profile;
};

} // namespace quorvalin
