#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace quorvalin {

class VolumePricingTier;

// Decides whether a tier list may be saved. Stateless.
namespace VolumePricingTierValidator {

inline constexpr int kMaxTiers = 10;

// The translation key of the first problem, or nothing: "volume_pricing_tiers_required",
// "volume_pricing_tiers_max_exceeded", "volume_pricing_base_tier_required",
// "please_enter_ratio_between_0_100", "volume_pricing_min_volume_must_increase".
std::optional<QString> validate(const std::vector<VolumePricingTier> &tiers);

} // namespace VolumePricingTierValidator

} // namespace quorvalin
