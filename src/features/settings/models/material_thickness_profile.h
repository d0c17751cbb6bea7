#pragma once

#include "features/settings/models/thickness_layer_table.h"
#include "features/settings/models/volume_aware_thickness.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <vector>

namespace quorvalin {

using NormalLayerTable = ThicknessLayerTable<VolumeAwareThickness>;
using OfficialLayerTable = ThicknessLayerTable<double>;

// The sheet-thickness recipe of one material, in mm: roof, wall layers per layer count K,
// base, tension parts and posts, with separate roof and wall values for official projects.
class MaterialThicknessProfile {
public:
    // Every value of a profile, named, so that a profile is built with designated initializers
    // rather than a row of look-alike positional arguments.
    struct Fields {
        VolumeAwareThickness roofNormalMm;
        double roofOfficialMm = 0;
        NormalLayerTable normalLayerMmByK;
        OfficialLayerTable officialLayerMmByK;
        VolumeAwareThickness baseForLowK;
        VolumeAwareThickness baseForK3Mm;
        VolumeAwareThickness baseForK4Mm;
        VolumeAwareThickness tensionThicknessMm;
        VolumeAwareThickness postThicknessMm;

        bool operator==(const Fields &other) const = default;
    };

    explicit MaterialThicknessProfile(Fields fields) : m_fields(std::make_shared<const Fields>(std::move(fields))) {}

    const Fields &fields() const { return *m_fields; }
    const VolumeAwareThickness &roofNormalMm() const { return m_fields->roofNormalMm; }
    double roofOfficialMm() const { return m_fields->roofOfficialMm; }
    const NormalLayerTable &normalLayerMmByK() const { return m_fields->normalLayerMmByK; }
    const OfficialLayerTable &officialLayerMmByK() const { return m_fields->officialLayerMmByK; }
    const VolumeAwareThickness &baseForLowK() const { return m_fields->baseForLowK; }
    const VolumeAwareThickness &baseForK3Mm() const { return m_fields->baseForK3Mm; }
    const VolumeAwareThickness &baseForK4Mm() const { return m_fields->baseForK4Mm; }
    const VolumeAwareThickness &tensionThicknessMm() const { return m_fields->tensionThicknessMm; }
    const VolumeAwareThickness &postThicknessMm() const { return m_fields->postThicknessMm; }

    MaterialThicknessProfile withRoofNormalMm(VolumeAwareThickness value) const;
    MaterialThicknessProfile withRoofOfficialMm(double value) const;
    MaterialThicknessProfile withNormalLayerMmByK(NormalLayerTable value) const;
    MaterialThicknessProfile withOfficialLayerMmByK(OfficialLayerTable value) const;
    MaterialThicknessProfile withBaseForLowK(VolumeAwareThickness value) const;
    MaterialThicknessProfile withBaseForK3Mm(VolumeAwareThickness value) const;
    MaterialThicknessProfile withBaseForK4Mm(VolumeAwareThickness value) const;
    MaterialThicknessProfile withTensionThicknessMm(VolumeAwareThickness value) const;
    MaterialThicknessProfile withPostThicknessMm(VolumeAwareThickness value) const;

    // Base of normal projects: K <= 2 `baseForLowK`, K = 3 `baseForK3Mm`, K >= 4 `baseForK4Mm`.
    double resolveBaseMm(int k, double volumeM3) const;
    // Wall layer `layerIndex` (from 1) of a tank of K layers (K clamped to 1..4 for the lookup);
    // 0 when the table has no such entry.
    double layerThicknessMm(bool official, int k, int layerIndex, double volumeM3) const;

    // Every thickness the profile can produce, values above 0, each once, in a fixed order:
    // official roof, the six volume-aware values, the normal table, the official table.
    std::vector<double> collectThicknessMmValues() const;

    nlohmann::ordered_json toJson() const;
    // Reads each field on its own; a field that cannot be read takes the fallback's. A value that
    // is not an object gives the fallback itself. Never fails.
    static MaterialThicknessProfile fromJson(const nlohmann::ordered_json &map, const MaterialThicknessProfile &fallback);

    bool operator==(const MaterialThicknessProfile &other) const
    {
        return m_fields == other.m_fields || *m_fields == *other.m_fields;
    }

private:
    // A copy with one field replaced.
    template <typename T> MaterialThicknessProfile with(T Fields::*field, T value) const
    {
        Fields fields = *m_fields;
        fields.*field = std::move(value);
        return MaterialThicknessProfile(std::move(fields));
    }

    // Shared between copies: a profile never changes, and pricing copies the rules often.
    std::shared_ptr<const Fields> m_fields;
};

size_t qHash(const MaterialThicknessProfile &profile, size_t seed = 0) noexcept;

} // namespace quorvalin
