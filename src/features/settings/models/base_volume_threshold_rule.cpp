#include "features/settings/models/base_volume_threshold_rule.h"

#include "core/utils/pricing_hash.h"

#include <nlohmann/json.hpp>

namespace quorvalin {

namespace {

std::optional<double> positiveNumber(const nlohmann::ordered_json &map, const char *key)
{
    const auto found = map.find(key);
    if (found == map.end() || !found->is_number())
        return std::nullopt;
    const double value = found->get<double>();
    if (!(value > 0))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<BaseVolumeThresholdRule> BaseVolumeThresholdRule::tryParse(const nlohmann::ordered_json &value)
{
    if (!value.is_object())
        return std::nullopt;
    const std::optional<double> threshold = positiveNumber(value, "thresholdM3");
    const std::optional<double> below = positiveNumber(value, "belowOrEqualMm");
    const std::optional<double> above = positiveNumber(value, "aboveMm");
    if (!threshold || !below || !above)
        return std::nullopt;
    return BaseVolumeThresholdRule(*threshold, *below, *above);
}

nlohmann::ordered_json BaseVolumeThresholdRule::toJson() const
{
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["thresholdM3"] = m_thresholdM3;
    map["belowOrEqualMm"] = m_belowOrEqualMm;
    map["aboveMm"] = m_aboveMm;
    return map;
}

size_t qHash(const BaseVolumeThresholdRule &rule, size_t seed) noexcept
{
    seed = PricingHash::combine(seed, PricingHash::ofDouble(rule.thresholdM3()));
    seed = PricingHash::combine(seed, PricingHash::ofDouble(rule.belowOrEqualMm()));
    return PricingHash::combine(seed, PricingHash::ofDouble(rule.aboveMm()));
}

} // namespace quorvalin
