#pragma once

#include "features/settings/models/base_volume_threshold_rule.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <vector>

namespace quorvalin {

// A sheet thickness that is either fixed or depends on the tank volume through a ladder of
// thresholds. A ladder ignores `fixedMm`; a fixed value has no rules.
class VolumeAwareThickness {
public:
    // A fixed thickness without a value (resolves to 0, written as 0).
    VolumeAwareThickness() = default;
    VolumeAwareThickness(std::optional<double> fixedMm, std::vector<BaseVolumeThresholdRule> volumeRules)
        : m_fixedMm(fixedMm), m_volumeRules(std::move(volumeRules))
    {
    }
    static VolumeAwareThickness fixed(double mm) { return VolumeAwareThickness(mm, {}); }
    static VolumeAwareThickness ladder(std::vector<BaseVolumeThresholdRule> rules)
    {
        return VolumeAwareThickness(std::nullopt, std::move(rules));
    }

    const std::optional<double> &fixedMm() const { return m_fixedMm; }
    // The ladder in stored order (not sorted).
    const std::vector<BaseVolumeThresholdRule> &volumeRules() const { return m_volumeRules; }
    bool isLadder() const { return !m_volumeRules.empty(); }
    bool isFixed() const { return m_volumeRules.empty(); }

    // The thickness in mm for a tank of `volumeM3`: the ladder lookup, else `fixedMm`, else 0.
    double resolve(double volumeM3) const;

    // The same ladder with its rules in ascending threshold order (equal thresholds keep their
    // stored order), the order in which it is priced; a fixed value is returned as it is.
    // Editors show and link a ladder in this order.
    VolumeAwareThickness inThresholdOrder() const;

    // The thicknesses this value can produce (thresholds excluded), values above 0, each once,
    // in first-seen order.
    std::vector<double> collectMmValues() const;

    // A number > 0, an array of rules, or an object with "fixedMm" > 0 or "volumeRules"; else nothing.
    static std::optional<VolumeAwareThickness> tryParse(const nlohmann::ordered_json &value);
    // The bare number `fixedMm` (the integer 0 without a value), or {"volumeRules": [...]}.
    nlohmann::ordered_json toJson() const;
    // The ladder's rules as a bare array.
    nlohmann::ordered_json rulesToJson() const;

    bool operator==(const VolumeAwareThickness &other) const = default;

private:
    std::optional<double> m_fixedMm;
    std::vector<BaseVolumeThresholdRule> m_volumeRules;
};

size_t qHash(const VolumeAwareThickness &thickness, size_t seed = 0) noexcept;

} // namespace quorvalin
