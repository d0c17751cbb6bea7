#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <optional>

namespace quorvalin {

// One step of a volume ladder: tanks at or below the threshold get `belowOrEqualMm`, tanks
// above it `aboveMm`.
class BaseVolumeThresholdRule {
public:
    BaseVolumeThresholdRule(double thresholdM3, double belowOrEqualMm, double aboveMm)
        : m_thresholdM3(thresholdM3), m_belowOrEqualMm(belowOrEqualMm), m_aboveMm(aboveMm)
    {
    }

    double thresholdM3() const { return m_thresholdM3; }
    double belowOrEqualMm() const { return m_belowOrEqualMm; }
    double aboveMm() const { return m_aboveMm; }

    BaseVolumeThresholdRule withThresholdM3(double value) const { return {value, m_belowOrEqualMm, m_aboveMm}; }
    BaseVolumeThresholdRule withBelowOrEqualMm(double value) const { return {m_thresholdM3, value, m_aboveMm}; }
    BaseVolumeThresholdRule withAboveMm(double value) const { return {m_thresholdM3, m_belowOrEqualMm, value}; }

    // An object whose three numbers are all greater than 0; anything else gives nothing.
    static std::optional<BaseVolumeThresholdRule> tryParse(const nlohmann::ordered_json &value);
    // {"thresholdM3", "belowOrEqualMm", "aboveMm"}.
    nlohmann::ordered_json toJson() const;

    bool operator==(const BaseVolumeThresholdRule &other) const = default;

private:
    double m_thresholdM3;
    double m_belowOrEqualMm;
    double m_aboveMm;
};

size_t qHash(const BaseVolumeThresholdRule &rule, size_t seed = 0) noexcept;

} // namespace quorvalin
