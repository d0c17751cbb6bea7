/*
 * Turns a tank volume into a thickness by walking an ascending copy of the rules. Lookup and
 * linking share one sort, so both see the same order of bands.
 */
#include "core/utils/volume_threshold_rules_resolver.h"

#include <algorithm>

namespace quorvalin {

std::vector<BaseVolumeThresholdRule>
VolumeThresholdRulesResolver::sortedByThreshold(const std::vector<BaseVolumeThresholdRule> &rules)
{
    std::vector<BaseVolumeThresholdRule> sorted = rules;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) {
        return a.thresholdM3() < b.thresholdM3();
    });
    return sorted;
}

double VolumeThresholdRulesResolver::resolve(const std::vector<BaseVolumeThresholdRule> &rules, double volumeM3)
{
    if (rules.empty())
        return 0;
    const std::vector<BaseVolumeThresholdRule> sorted = sortedByThreshold(rules);
    if (volumeM3 <= sorted.front().thresholdM3())
        return sorted.front().belowOrEqualMm();
    for (size_t i = 0; i + 1 < sorted.size(); ++i) {
        // With thresholds 10, 20 and 30, a volume of 20 stops at i = 0, because 20 >= 20: a volume
        // equal to a threshold belongs to the band below it.
        if (sorted[i + 1].thresholdM3() >= volumeM3)
            return sorted[i].aboveMm();
    }
    return sorted.back().aboveMm();
}

std::vector<BaseVolumeThresholdRule>
VolumeThresholdRulesResolver::linked(const std::vector<BaseVolumeThresholdRule> &rules)
{
    std::vector<BaseVolumeThresholdRule> result = sortedByThreshold(rules);
    // Starts at 1: the lowest rule has none below it and keeps its own lower value.
    for (size_t j = 1; j < result.size(); ++j)
        result[j] = result[j].withBelowOrEqualMm(result[j - 1].aboveMm());
    return result;
}

} // namespace quorvalin
