/*
 * Resolves, lists, parses, writes and hashes a thickness that is either one number or a ladder of
 * volume thresholds. Whether any rules are stored decides which form applies throughout. Parsing
 * accepts several JSON shapes and reports unusable input as an empty result instead of throwing on
 * a wrong type.
 */
#include "features/settings/models/volume_aware_thickness.h"

#include "core/utils/pricing_hash.h"
#include "core/utils/volume_threshold_rules_resolver.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace quorvalin {

namespace {

std::vector<BaseVolumeThresholdRule> validRules(const nlohmann::ordered_json &array)
{
    std::vector<BaseVolumeThresholdRule> rules;
    for (const nlohmann::ordered_json &item : array) {
        // Items that do not parse are skipped, so one bad rule does not discard the rest; callers
        // check for an empty result.
        if (const std::optional<BaseVolumeThresholdRule> rule = BaseVolumeThresholdRule::tryParse(item))
            rules.push_back(*rule);
    }
    return rules;
}

void addPositiveOnce(std::vector<double> &values, double value)
{
    // The comparison is exact, which suits values that are stored rather than computed.
    if (value > 0 && std::find(values.begin(), values.end(), value) == values.end())
        values.push_back(value);
}

} // namespace

double VolumeAwareThickness::resolve(double volumeM3) const
{
    if (isLadder())
        return VolumeThresholdRulesResolver::resolve(m_volumeRules, volumeM3);
    return m_fixedMm.value_or(0.0);
}

VolumeAwareThickness VolumeAwareThickness::inThresholdOrder() const
{
    if (isFixed())
        return *this;
    // The unused fixed number is carried along, since equality compares it too.
    return VolumeAwareThickness(m_fixedMm, VolumeThresholdRulesResolver::sortedByThreshold(m_volumeRules));
}

std::vector<double> VolumeAwareThickness::collectMmValues() const
{
    std::vector<double> values;
    if (isFixed()) {
        if (m_fixedMm)
            addPositiveOnce(values, *m_fixedMm);
        return values;
    }
    for (const BaseVolumeThresholdRule &rule : m_volumeRules) {
        // Rules giving 1.2 / 1.5 and then 1.5 / 2.0 yield 1.2, 1.5, 2.0.
        addPositiveOnce(values, rule.belowOrEqualMm());
        addPositiveOnce(values, rule.aboveMm());
    }
    return values;
}

std::optional<VolumeAwareThickness> VolumeAwareThickness::tryParse(const nlohmann::ordered_json &value)
{
    if (value.is_number()) {
        const double mm = value.get<double>();
        if (mm > 0)
            return fixed(mm);
        return std::nullopt;
    }
    if (value.is_array()) {
        std::vector<BaseVolumeThresholdRule> rules = validRules(value);
        // A ladder without rules would count as a fixed value with no number, so it is refused
        // here.
        if (rules.empty())
            return std::nullopt;
        return ladder(std::move(rules));
    }
    if (value.is_object()) {
        const auto fixedMm = value.find("fixedMm");
        // A positive fixed number wins over rules in the same object; a zero, negative or
        // non-numeric one falls through to the rules.
        if (fixedMm != value.end() && fixedMm->is_number() && fixedMm->get<double>() > 0)
            return fixed(fixedMm->get<double>());
        const auto volumeRules = value.find("volumeRules");
        if (volumeRules != value.end() && volumeRules->is_array()) {
            std::vector<BaseVolumeThresholdRule> rules = validRules(*volumeRules);
            if (rules.empty())
                return std::nullopt;
            return ladder(std::move(rules));
        }
    }
    return std::nullopt;
}

nlohmann::ordered_json VolumeAwareThickness::rulesToJson() const
{
    nlohmann::ordered_json rules = nlohmann::ordered_json::array();
    for (const BaseVolumeThresholdRule &rule : m_volumeRules)
        rules.push_back(rule.toJson());
    return rules;
}

nlohmann::ordered_json VolumeAwareThickness::toJson() const
{
    if (isFixed()) {
        if (m_fixedMm)
            return *m_fixedMm;
        // This zero does not read back as a value: tryParse accepts only numbers above 0 and
        // returns nothing for it.
        return 0;
    }
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["volumeRules"] = rulesToJson();
    return map;
}

size_t qHash(const VolumeAwareThickness &thickness, size_t seed) noexcept
{
    // The added 1 keeps a present number whose hash is 0 apart from a missing number, which
    // contributes 0.
    seed = PricingHash::combine(seed, thickness.fixedMm() ? PricingHash::ofDouble(*thickness.fixedMm()) + 1 : 0);
    // Rules are folded in stored order, matching equality, which also depends on that order.
    for (const BaseVolumeThresholdRule &rule : thickness.volumeRules())
        seed = qHash(rule, seed);
    return seed;
}

} // namespace quorvalin
