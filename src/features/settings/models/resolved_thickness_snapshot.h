#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <vector>

namespace quorvalin {

// The sheet thicknesses resolved for one tank, in mm. Offers and orders keep the snapshot they
// were priced with, so later rule changes do not alter their documents.
class ResolvedThicknessSnapshot {
public:
    ResolvedThicknessSnapshot(double roofMm, double baseMm, std::vector<double> layerMm, double tensionMm, double postMm)
        : m_roofMm(roofMm), m_baseMm(baseMm), m_layerMm(std::move(layerMm)), m_tensionMm(tensionMm), m_postMm(postMm)
    {
    }

    double roofMm() const { return m_roofMm; }
    double baseMm() const { return m_baseMm; }
    // Wall layers, bottom layer first, one per wall layer of the tank.
    const std::vector<double> &layerMm() const { return m_layerMm; }
    double tensionMm() const { return m_tensionMm; }
    double postMm() const { return m_postMm; }

    // {"roofMm", "baseMm", "layerMm", "tensionMm", "postMm"}.
    nlohmann::ordered_json toJson() const;
    // An object with the four numbers and an array of numbers under "layerMm"; anything else
    // gives nothing. No range test.
    static std::optional<ResolvedThicknessSnapshot> tryParse(const nlohmann::ordered_json &value);

    bool operator==(const ResolvedThicknessSnapshot &other) const = default;

private:
    double m_roofMm;
    double m_baseMm;
    std::vector<double> m_layerMm;
    double m_tensionMm;
    double m_postMm;
};

size_t qHash(const ResolvedThicknessSnapshot &snapshot, size_t seed = 0) noexcept;

} // namespace quorvalin
