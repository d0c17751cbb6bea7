#pragma once

#include "features/calculator/models/thickness_component_target.h"
#include "features/settings/models/resolved_thickness_snapshot.h"

#include <map>
#include <optional>

namespace quorvalin {

// The thicknesses, in mm, that a user chose in place of the rules' for the roof, the base and
// single wall layers (keyed by layer index from 0 at the bottom). They belong to one layout:
// overrides for layers a tank does not have are kept here but never applied.
class ThicknessComponentOverrides {
public:
    // The empty value: nothing overridden.
    ThicknessComponentOverrides() = default;
    ThicknessComponentOverrides(std::optional<double> roofMm, std::optional<double> baseMm, std::map<int, double> layerMm)
        : m_roofMm(roofMm), m_baseMm(baseMm), m_layerMm(std::move(layerMm))
    {
    }

    const std::optional<double> &roofMm() const { return m_roofMm; }
    const std::optional<double> &baseMm() const { return m_baseMm; }
    const std::map<int, double> &layerMm() const { return m_layerMm; }

    bool isEmpty() const { return !m_roofMm && !m_baseMm && m_layerMm.empty(); }
    bool isNotEmpty() const { return !isEmpty(); }
    bool isOverridden(const ThicknessComponentTarget &target) const;

    // A wall-layer target without a layer index changes nothing.
    ThicknessComponentOverrides withOverride(const ThicknessComponentTarget &target, double mm) const;
    // Drops the layer entries outside 0 .. layerCount - 1; roof and base stay.
    ThicknessComponentOverrides prunedToLayerCount(int layerCount) const;
    // The snapshot with the overridden roof, base and layers; layer indexes outside the
    // snapshot's list are ignored. Tension and post cannot be overridden.
    ResolvedThicknessSnapshot applyOnto(const ResolvedThicknessSnapshot &snapshot) const;

    // The overrides that turn the live snapshot into the stored one, so that a stored offer or
    // order keeps its thicknesses under today's rules. Differences below 0.001 mm are rounding,
    // not choices. Layers are compared only when both lists have the same length.
    static ThicknessComponentOverrides fromSnapshotDiff(const ResolvedThicknessSnapshot &live,
                                                        const ResolvedThicknessSnapshot &stored);

    bool operator==(const ThicknessComponentOverrides &other) const = default;

private:
    std::optional<double> m_roofMm;
    std::optional<double> m_baseMm;
    std::map<int, double> m_layerMm;
};

size_t qHash(const ThicknessComponentOverrides &overrides, size_t seed = 0) noexcept;

} // namespace quorvalin
