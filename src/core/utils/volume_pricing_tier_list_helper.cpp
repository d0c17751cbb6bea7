/*
 * Edits, checks and labels a list of volume pricing tiers, each known by the minimum volume from
 * which it applies. Sorting by that minimum is the common ground: the methods that take a sorted
 * index sort their own copy first, so callers may pass the list in any order. A tier with minimum
 * 0 is the base tier, which cannot be inserted, moved or removed here. validateMinVolumeM3 is a
 * separate check; insertTier and updateTierAtIndex do not call it, so a caller that wants
 * positive, distinct minimums has to ask it first.
 */
#include "core/utils/volume_pricing_tier_list_helper.h"

#include "core/utils/locale_number_helper.h"

#include <algorithm>
#include <set>

namespace quorvalin {

namespace {

bool idTaken(const std::vector<VolumePricingTier> &tiers, const QString &id)
{
    return std::any_of(tiers.begin(), tiers.end(), [&id](const VolumePricingTier &tier) { return tier.id() == id; });
}

bool insideList(const std::vector<VolumePricingTier> &tiers, int index)
{
    return index >= 0 && index < static_cast<int>(tiers.size());
}

} // namespace

std::vector<VolumePricingTier> VolumePricingTierListHelper::normalizeOrder(const std::vector<VolumePricingTier> &tiers)
{
    std::vector<VolumePricingTier> sorted = tiers;
    // Stability keeps sorted indexes meaningful: sorting the same list again puts tiers with equal
    // minimums in the same places, so an index taken from one sorted copy fits the next.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto &a, const auto &b) { return a.minVolumeM3() < b.minVolumeM3(); });
    return sorted;
}

std::vector<VolumePricingTier> VolumePricingTierListHelper::ensureUniqueIds(const std::vector<VolumePricingTier> &tiers)
{
    std::vector<VolumePricingTier> result;
    std::set<QString> seen;
    for (const VolumePricingTier &tier : tiers) {
        // The first holder of an id keeps it and later ones change: ids "a", "a", "" come out as
        // "a" and two generated ones.
        if (tier.id().isEmpty() || seen.count(tier.id()) > 0) {
            result.push_back(tier.withId(VolumePricingTier::generateId()));
        } else {
            seen.insert(tier.id());
            result.push_back(tier);
        }
    }
    return result;
}

// Gives the position in the list as passed, or -1. It serves as a sorted index only if that list
// is already in normalizeOrder order.
int VolumePricingTierListHelper::indexById(const std::vector<VolumePricingTier> &tiers, const QString &id)
{
    for (size_t i = 0; i < tiers.size(); ++i) {
        if (tiers[i].id() == id)
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<VolumePricingTier> VolumePricingTierListHelper::insertTier(const std::vector<VolumePricingTier> &tiers,
                                                                       const VolumePricingTier &tier)
{
    if (tier.minVolumeM3() == 0)
        return tiers;
    std::vector<VolumePricingTier> list = tiers;
    // The tier's own id survives only if it is present and unused, so that indexById can still
    // tell the tiers apart.
    const bool keepId = !tier.id().isEmpty() && !idTaken(tiers, tier.id());
    list.push_back(keepId ? tier : tier.withId(VolumePricingTier::generateId()));
    return normalizeOrder(list);
}

std::vector<VolumePricingTier> VolumePricingTierListHelper::updateTierAtIndex(const std::vector<VolumePricingTier> &tiers,
                                                                              int sortedIndex,
                                                                              const VolumePricingTier &values)
{
    // Sorting does not change the size, so the range can be checked on the unsorted input.
    if (!insideList(tiers, sortedIndex))
        return tiers;
    std::vector<VolumePricingTier> sorted = normalizeOrder(tiers);
    // Refers into sorted, so updated must be complete, and the minimums compared, before the
    // element is overwritten or erased.
    const VolumePricingTier &current = sorted[static_cast<size_t>(sortedIndex)];
    const bool isBase = current.minVolumeM3() == 0;
    const VolumePricingTier updated(current.id(), isBase ? 0.0 : values.minVolumeM3(), values.marginPercent(),
                                    values.maxDiscountPercent());
    // With the minimum unchanged the tier is replaced in place, which keeps its position among
    // tiers with an equal minimum.
    if (isBase || updated.minVolumeM3() == current.minVolumeM3()) {
        sorted[static_cast<size_t>(sortedIndex)] = updated;
        return sorted;
    }
    // A new minimum can change the order, so the tier is taken out, appended and sorted in again:
    // with 5, 10, 20, changing the first to 15 gives 10, 15, 20.
    sorted.erase(sorted.begin() + sortedIndex);
    sorted.push_back(updated);
    return normalizeOrder(sorted);
}

std::vector<VolumePricingTier> VolumePricingTierListHelper::removeTierAtIndex(const std::vector<VolumePricingTier> &tiers,
                                                                              int sortedIndex)
{
    std::vector<VolumePricingTier> sorted = normalizeOrder(tiers);
    if (insideList(sorted, sortedIndex) && sorted[static_cast<size_t>(sortedIndex)].minVolumeM3() != 0)
        sorted.erase(sorted.begin() + sortedIndex);
    return sorted;
}

double VolumePricingTierListHelper::suggestedNextMinVolumeM3(const std::vector<VolumePricingTier> &tiers)
{
    if (tiers.empty())
        return 5;
    // Scans every tier because the input need not be sorted; minimums 10, 0, 20 suggest 25.
    double largest = tiers.front().minVolumeM3();
    for (const VolumePricingTier &tier : tiers)
        largest = std::max(largest, tier.minVolumeM3());
    return largest + 5;
}

std::optional<QString> VolumePricingTierListHelper::validateMinVolumeM3(std::optional<int> sortedIndex,
                                                                        const std::vector<VolumePricingTier> &tiers,
                                                                        double proposedMinVolumeM3)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(proposedMinVolumeM3 > 0))
        return QStringLiteral("volume_pricing_min_volume_must_be_positive");
    const std::vector<VolumePricingTier> sorted = normalizeOrder(tiers);
    std::vector<double> minimums;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i].minVolumeM3() == 0)
            continue;
        // The tier being edited is left out, or its old minimum would clash with an unchanged
        // proposal.
        if (sortedIndex && *sortedIndex == static_cast<int>(i))
            continue;
        minimums.push_back(sorted[i].minVolumeM3());
    }
    minimums.push_back(proposedMinVolumeM3);
    std::sort(minimums.begin(), minimums.end());
    for (size_t i = 1; i < minimums.size(); ++i) {
        // After sorting, equal values are neighbours, so this finds duplicates. With tiers at 0, 5
        // and 10, proposing 10 for a new tier gives 5, 10, 10 and fails; for the tier at index 2
        // it gives 5, 10 and passes.
        if (!(minimums[i] > minimums[i - 1]))
            return QStringLiteral("volume_pricing_min_volume_must_increase");
    }
    return std::nullopt;
}

QString VolumePricingTierListHelper::volumeLabelForTier(int sortedIndex, const QString &lang,
                                                        const std::vector<VolumePricingTier> &tiers,
                                                        const TierLabelTranslation &translate)
{
    const std::vector<VolumePricingTier> sorted = normalizeOrder(tiers);
    auto volume = [&lang](double value) { return LocaleNumberHelper::format(lang, value, 2); };
    auto range = [&](double min, double max) {
        return translate(QStringLiteral("volume_pricing_tier_range_label"))
            .replace(QStringLiteral("{min}"), volume(min))
            .replace(QStringLiteral("{max}"), volume(max));
    };
    // A single tier is labelled as covering all volumes whatever its minimum. An empty list fails
    // the range check and gets the same text.
    if (sorted.size() == 1 || !insideList(sorted, sortedIndex))
        return translate(QStringLiteral("volume_pricing_tier_all_volumes_label"));

    const auto index = static_cast<size_t>(sortedIndex);
    const VolumePricingTier &tier = sorted[index];
    const bool hasNext = index + 1 < sorted.size();
    // A tier reaches up to the minimum of the next one: with 0, 5 and 20, index 1 reads as 5 to 20
    // and index 2 as above 20.
    if (tier.minVolumeM3() != 0) {
        if (!hasNext)
            return translate(QStringLiteral("volume_pricing_tier_above_label"))
                .replace(QStringLiteral("{volume}"), volume(tier.minVolumeM3()));
        return range(tier.minVolumeM3(), sorted[index + 1].minVolumeM3());
    }
    // A base tier with no tier after it only happens when several tiers start at 0; the last of
    // them is the one that applies, to every volume.
    if (!hasNext)
        return translate(QStringLiteral("volume_pricing_tier_all_volumes_label"));
    return range(0, sorted[index + 1].minVolumeM3());
}

} // namespace quorvalin
