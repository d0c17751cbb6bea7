#pragma once

#include "features/settings/models/base_volume_threshold_rule.h"

#include <vector>

namespace quorvalin {

// Looks a tank volume up in a ladder of thresholds. Stateless.
namespace VolumeThresholdRulesResolver {

// At or below the lowest threshold: its `belowOrEqualMm`; between thresholds t(i) and t(i+1)
// (t(i) < v <= t(i+1)): rule i's `aboveMm`; above the highest: its `aboveMm`. No rules: 0.
// Works on a copy sorted by threshold, whatever order the ladder is stored in.
double resolve(const std::vector<BaseVolumeThresholdRule> &rules, double volumeM3);

// A copy in ascending threshold order; rules with equal thresholds keep their order.
std::vector<BaseVolumeThresholdRule> sortedByThreshold(const std::vector<BaseVolumeThresholdRule> &rules);

// The ladder put in threshold order, then each rule's lower thickness set to the upper
// thickness of the rule below it, which is how a ladder editor shows one band per range.
// Sorting first keeps the linked ladder pricing exactly as the stored one: a ladder stored
// out of order would otherwise have a priced lower band overwritten.
std::vector<BaseVolumeThresholdRule> linked(const std::vector<BaseVolumeThresholdRule> &rules);

} // namespace VolumeThresholdRulesResolver

} // namespace quorvalin
