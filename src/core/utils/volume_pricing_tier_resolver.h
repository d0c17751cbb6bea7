#pragma once

#include "features/settings/models/volume_pricing_policy.h"
#include "features/settings/models/volume_pricing_tier.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace quorvalin {

// Stored forms of the tier list and the lookup of the tier for a tank volume. Stateless.
namespace VolumePricingTierResolver {

// One base tier {new id, 0 m³, margin, maximum discount}; also the default list (25, 20).
std::vector<VolumePricingTier> migrateFromLegacy(double marginPercent, double maxDiscountPercent);

// Compact JSON text of the array of tier objects, in list order.
QString encodeTiersJson(const std::vector<VolumePricingTier> &tiers);
// Reads a JSON array of tier objects, migrating the older upper-bound form ("maxVolumeM3")
// when it finds it. Throws InvalidVolumePricingTierException on anything else.
std::vector<VolumePricingTier> parseTiersJson(const QString &text);
// The same for an already decoded value: an array of tier objects, or JSON text of one (the
// form older settings documents hold).
std::vector<VolumePricingTier> parseTiers(const nlohmann::ordered_json &value);

// Margin 25 and maximum discount 20 without tiers; otherwise the last tier (in ascending
// minimum order) whose minimum is at or below the volume rounded to 2 decimals, or the
// lowest tier when none is.
VolumePricingPolicy resolve(const std::vector<VolumePricingTier> &tiers, double volumeM3);

} // namespace VolumePricingTierResolver

} // namespace quorvalin
