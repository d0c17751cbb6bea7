/*
 * Turns project kind, layer count and volume into lookups in one material profile, with separate
 * paths for official and normal projects.
 */
#include "features/calculator/services/configurable_thickness_strategy.h"

namespace quorvalin {

double ConfigurableThicknessStrategy::getTopThickness(ProjectStatus status, double volumeM3) const
{
    if (status == ProjectStatus::Resmi)
        return m_profile.roofOfficialMm();
    return m_profile.roofNormalMm().resolve(volumeM3);
}

double ConfigurableThicknessStrategy::getBaseThickness(ProjectStatus status, int layerCount, double volumeM3) const
{
    // An official base follows the bottom wall layer, so a change to that layer's official
    // thickness moves the base too.
    if (status == ProjectStatus::Resmi)
        return getLayerThickness(1, layerCount, status, volumeM3);
    return m_profile.resolveBaseMm(layerCount, volumeM3);
}

double ConfigurableThicknessStrategy::getLayerThickness(int layer, int layerCount, ProjectStatus status,
                                                        double volumeM3) const
{
    return m_profile.layerThicknessMm(status == ProjectStatus::Resmi, layerCount, layer, volumeM3);
}

} // namespace quorvalin
