/*
 * Reads and writes tier lists as JSON and picks the margin and discount limit for a given volume.
 * Text goes through parseTiersJson to parseTiers, which reads the current form with a minimum per
 * tier or converts the older form with a maximum per tier. Malformed JSON text and wrongly shaped
 * values end in InvalidVolumePricingTierException. resolve works on the resulting list in any
 * order, since it sorts a copy itself.
 */
#include "core/utils/volume_pricing_tier_resolver.h"

#include "core/utils/fixed_point_text.h"
#include "core/utils/volume_pricing_tier_list_helper.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace quorvalin {

namespace {

// A tier of the older form, which applied up to `maxVolumeM3` (none: above every bound).
struct LegacyUpperBoundTier {
    QString id;
    std::optional<double> maxVolumeM3;
    double marginPercent;
    double maxDiscountPercent;
};

double requiredLegacyNumber(const nlohmann::ordered_json &map, const char *key)
{
    const auto found = map.find(key);
    if (found == map.end() || !found->is_number())
        throw InvalidVolumePricingTierException();
    return found->get<double>();
}

LegacyUpperBoundTier readLegacyTier(const nlohmann::ordered_json &map)
{
    LegacyUpperBoundTier tier;
    const auto id = map.find("id");
    // A missing, non-text or empty id is replaced by a generated one, whereas a bad number makes
    // the whole read fail.
    if (id != map.end() && id->is_string())
        tier.id = QString::fromStdString(id->get<std::string>());
    if (tier.id.isEmpty())
        tier.id = VolumePricingTier::generateId();
    const auto bound = map.find("maxVolumeM3");
    // A missing bound and an explicit null mean the same: the tier is open-ended.
    if (bound != map.end() && !bound->is_null()) {
        if (!bound->is_number())
            throw InvalidVolumePricingTierException();
        tier.maxVolumeM3 = bound->get<double>();
    }
    tier.marginPercent = requiredLegacyNumber(map, "marginPercent");
    tier.maxDiscountPercent = requiredLegacyNumber(map, "maxDiscountPercent");
    return tier;
}

std::vector<VolumePricingTier> migrateUpperBoundTiers(const nlohmann::ordered_json &array)
{
    std::vector<LegacyUpperBoundTier> bounded;
    std::vector<LegacyUpperBoundTier> openEnded;
    for (const nlohmann::ordered_json &item : array) {
        LegacyUpperBoundTier tier = readLegacyTier(item);
        (tier.maxVolumeM3 ? bounded : openEnded).push_back(std::move(tier));
    }
    // Each lower bound is taken from the tier before, so the order must be right first. The
    // comparison may dereference because this list holds only tiers with a bound.
    std::stable_sort(bounded.begin(), bounded.end(),
                     [](const auto &a, const auto &b) { return *a.maxVolumeM3 < *b.maxVolumeM3; });

    std::vector<VolumePricingTier> tiers;
    if (bounded.empty()) {
        // The caller passes a non-empty array, so with no bounded tier there is at least one
        // open-ended one. The first is used and becomes the base tier.
        const LegacyUpperBoundTier &only = openEnded.front();
        tiers.emplace_back(only.id, 0, only.marginPercent, only.maxDiscountPercent);
        return tiers;
    }
    for (size_t i = 0; i < bounded.size(); ++i) {
        // The previous maximum becomes this tier's minimum: bounds 10 and 30 plus an open-ended
        // tier give minimums 0, 10 and 30.
        const double minVolume = i == 0 ? 0 : *bounded[i - 1].maxVolumeM3;
        tiers.emplace_back(bounded[i].id, minVolume, bounded[i].marginPercent, bounded[i].maxDiscountPercent);
    }
    if (!openEnded.empty()) {
        // Only the first open-ended tier is carried over; further ones would start at the same
        // volume and are dropped.
        const LegacyUpperBoundTier &top = openEnded.front();
        tiers.emplace_back(top.id, *bounded.back().maxVolumeM3, top.marginPercent, top.maxDiscountPercent);
    }
    return tiers;
}

} // namespace

std::vector<VolumePricingTier> VolumePricingTierResolver::migrateFromLegacy(double marginPercent,
                                                                            double maxDiscountPercent)
{
    return {VolumePricingTier(VolumePricingTier::generateId(), 0, marginPercent, maxDiscountPercent)};
}

QString VolumePricingTierResolver::encodeTiersJson(const std::vector<VolumePricingTier> &tiers)
{
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const VolumePricingTier &tier : tiers)
        array.push_back(tier.toJson());
    return QString::fromStdString(array.dump());
}

std::vector<VolumePricingTier> VolumePricingTierResolver::parseTiersJson(const QString &text)
{
    nlohmann::ordered_json decoded;
    try {
        decoded = nlohmann::ordered_json::parse(text.toStdString());
    } catch (const nlohmann::ordered_json::exception &) {
        throw InvalidVolumePricingTierException();
    }
    // Checked before parseTiers, which would otherwise unpack a string once more; JSON text that
    // itself holds a quoted string is refused.
    if (!decoded.is_array())
        throw InvalidVolumePricingTierException();
    return parseTiers(decoded);
}

std::vector<VolumePricingTier> VolumePricingTierResolver::parseTiers(const nlohmann::ordered_json &value)
{
    if (value.is_string())
        return parseTiersJson(QString::fromStdString(value.get<std::string>()));
    if (!value.is_array())
        throw InvalidVolumePricingTierException();
    bool anyUpperBound = false;
    bool anyLowerBound = false;
    for (const nlohmann::ordered_json &item : value) {
        if (!item.is_object())
            throw InvalidVolumePricingTierException();
        anyUpperBound = anyUpperBound || item.contains("maxVolumeM3");
        anyLowerBound = anyLowerBound || item.contains("minVolumeM3");
    }
    // A single minVolumeM3 anywhere keeps the whole array on the current form, so the two forms
    // are not mixed in one list. An empty array gives an empty list.
    if (!value.empty() && anyUpperBound && !anyLowerBound)
        return migrateUpperBoundTiers(value);

    std::vector<VolumePricingTier> tiers;
    for (const nlohmann::ordered_json &item : value)
        tiers.push_back(VolumePricingTier::fromJson(item));
    return tiers;
}

VolumePricingPolicy VolumePricingTierResolver::resolve(const std::vector<VolumePricingTier> &tiers, double volumeM3)
{
    // Without tiers the margin is 25 and the maximum discount 20.
    if (tiers.empty())
        return VolumePricingPolicy{25, 20};
    // The volume is shown with two decimals; rounding first prices exactly what is shown.
    const double rounded = FixedPointText::round(volumeM3, 2);
    const std::vector<VolumePricingTier> sorted = VolumePricingTierListHelper::normalizeOrder(tiers);
    // Starting from the lowest tier gives a volume below every minimum a policy too.
    const VolumePricingTier *chosen = &sorted.front();
    for (const VolumePricingTier &tier : sorted) {
        // In ascending order the last match has the largest minimum not above the volume; among
        // equal minimums the later tier wins.
        if (tier.minVolumeM3() <= rounded)
            chosen = &tier;
    }
    return VolumePricingPolicy{chosen->marginPercent(), chosen->maxDiscountPercent()};
}

} // namespace quorvalin
