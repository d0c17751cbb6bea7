#include "features/settings/utils/volume_pricing_tier_validator.h"

#include "core/utils/volume_pricing_tier_list_helper.h"
#include "features/settings/models/volume_pricing_tier.h"

namespace quorvalin {

namespace {

bool isRatio(double value)
{
    return value >= 0 && value <= 100;
}

} // namespace

std::optional<QString> VolumePricingTierValidator::validate(const std::vector<VolumePricingTier> &tiers)
{
    if (tiers.empty())
        return QStringLiteral("volume_pricing_tiers_required");
    if (tiers.size() > static_cast<size_t>(kMaxTiers))
        return QStringLiteral("volume_pricing_tiers_max_exceeded");
    const std::vector<VolumePricingTier> sorted = VolumePricingTierListHelper::normalizeOrder(tiers);
    if (sorted.front().minVolumeM3() != 0)
        return QStringLiteral("volume_pricing_base_tier_required");
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (!isRatio(sorted[i].marginPercent()) || !isRatio(sorted[i].maxDiscountPercent()))
            return QStringLiteral("please_enter_ratio_between_0_100");
        if (i > 0 && !(sorted[i].minVolumeM3() > sorted[i - 1].minVolumeM3()))
            return QStringLiteral("volume_pricing_min_volume_must_increase");
    }
    return std::nullopt;
}

} // namespace quorvalin
