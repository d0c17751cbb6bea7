#pragma once

#include "features/settings/models/volume_pricing_tier.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quorvalin {

// Gives the text of a translation key in the interface language.
using TierLabelTranslation = std::function<QString(const QString &key)>;

// List operations of the tier editor. Every operation that gives a list gives a new one; a
// "sorted index" is a position in the list sorted by normalizeOrder. Stateless.
namespace VolumePricingTierListHelper {

inline std::vector<VolumePricingTier> clone(const std::vector<VolumePricingTier> &tiers) { return tiers; }
// Ascending minimum volume; tiers with equal minimums keep their order.
std::vector<VolumePricingTier> normalizeOrder(const std::vector<VolumePricingTier> &tiers);
// Same order; a tier whose id is empty or taken by an earlier tier gets a new identifier.
std::vector<VolumePricingTier> ensureUniqueIds(const std::vector<VolumePricingTier> &tiers);
int indexById(const std::vector<VolumePricingTier> &tiers, const QString &id);

// A tier starting at 0 is refused (the input comes back in its order); otherwise the tier,
// with a fresh id when its id is empty or taken, is added and the list sorted.
std::vector<VolumePricingTier> insertTier(const std::vector<VolumePricingTier> &tiers,
                                          const VolumePricingTier &tier);
// Replaces the values of the tier at the sorted index (it keeps its id; the base tier keeps
// its minimum of 0). An index outside the list leaves the list as it is.
std::vector<VolumePricingTier> updateTierAtIndex(const std::vector<VolumePricingTier> &tiers,
                                                 int sortedIndex, const VolumePricingTier &values);
// The sorted list without the tier at the sorted index, unless that is a base tier.
std::vector<VolumePricingTier> removeTierAtIndex(const std::vector<VolumePricingTier> &tiers,
                                                 int sortedIndex);
// 5 without tiers, else the largest minimum plus 5.
double suggestedNextMinVolumeM3(const std::vector<VolumePricingTier> &tiers);
// Translation key of the problem with a proposed minimum for the tier at the sorted index
// (none for a new tier): "volume_pricing_min_volume_must_be_positive" or
// "volume_pricing_min_volume_must_increase"; nothing when it is fine.
std::optional<QString> validateMinVolumeM3(std::optional<int> sortedIndex,
                                           const std::vector<VolumePricingTier> &tiers,
                                           double proposedMinVolumeM3);
// The volume range text of the tier at the sorted index, numbers with two decimals in the
// number language `lang`, texts from `translate`.
QString volumeLabelForTier(int sortedIndex, const QString &lang, const std::vector<VolumePricingTier> &tiers,
                           const TierLabelTranslation &translate);

} // namespace VolumePricingTierListHelper

} // namespace quorvalin
