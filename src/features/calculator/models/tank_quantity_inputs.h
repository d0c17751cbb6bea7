#pragma once

#include "features/calculator/models/tank_module_sizes.h"
#include "features/calculator/models/tank_parameters_model.h"
#include "features/calculator/services/thickness_strategy.h"
#include "features/settings/models/resolved_thickness_snapshot.h"
#include "features/settings/models/volume_aware_thickness.h"

#include <memory>
#include <optional>

namespace quorvalin {

class ThicknessRules;

// What the sheet quantities of one tank are computed from: the tank, the thickness strategy of
// its material with the profile's tension and post thicknesses (the strategy answers only roof,
// base and wall layers), an optional stored thickness snapshot that wins over the rules, and the
// module sizes for the tension sheet lengths. Immutable; nothing is resolved in advance. A null
// strategy is an ArgumentError.
class TankQuantityInputs {
public:
    TankQuantityInputs(TankParametersModel tank, std::shared_ptr<const ThicknessStrategy> strategy,
                       VolumeAwareThickness tensionThickness, VolumeAwareThickness postThickness,
                       std::optional<ResolvedThicknessSnapshot> snapshot, TankModuleSizes sizes);

    // The strategy and profile of the tank's material in `rules`.
    static TankQuantityInputs fromRules(const TankParametersModel &tank, const ThicknessRules &rules,
                                        std::optional<ResolvedThicknessSnapshot> snapshot, TankModuleSizes sizes);

    const TankParametersModel &tank() const { return m_tank; }
    const ThicknessStrategy &strategy() const { return *m_strategy; }
    const VolumeAwareThickness &tensionThickness() const { return m_tensionThickness; }
    const VolumeAwareThickness &postThickness() const { return m_postThickness; }
    const std::optional<ResolvedThicknessSnapshot> &snapshot() const { return m_snapshot; }
    const TankModuleSizes &sizes() const { return m_sizes; }

private:
    TankParametersModel m_tank;
    std::shared_ptr<const ThicknessStrategy> m_strategy;
    VolumeAwareThickness m_tensionThickness;
    VolumeAwareThickness m_postThickness;
    std::optional<ResolvedThicknessSnapshot> m_snapshot;
    TankModuleSizes m_sizes;
};

} // namespace quorvalin
