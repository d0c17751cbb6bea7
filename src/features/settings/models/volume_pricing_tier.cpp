/*
 * Reads, writes and hashes one pricing tier, and makes ids for tiers that lack one. Reading is
 * strict about the three numbers and throws when one is missing or not numeric, but a missing id
 * is repaired with a generated one.
 */
#include "features/settings/models/volume_pricing_tier.h"

#include "core/utils/pricing_hash.h"
#include "platform/clock/clock.h"

#include <nlohmann/json.hpp>

#include <atomic>

namespace quorvalin {

namespace {

double requiredNumber(const nlohmann::ordered_json &map, const char *key)
{
    // An integer is accepted as well and converted to double; a numeric string is refused.
    const auto found = map.find(key);
    if (found == map.end() || !found->is_number())
        throw InvalidVolumePricingTierException();
    return found->get<double>();
}

} // namespace

QString VolumePricingTier::generateId()
{
    static std::atomic<quint64> counter{0};
    // The atomic counter keeps ids distinct within a run, even when two threads ask in the same
    // microsecond.
    const quint64 sequence = ++counter;
    return QStringLiteral("tier_%1_%2").arg(Clock::instance().nowMicrosecondsSinceEpoch()).arg(sequence);
}

nlohmann::ordered_json VolumePricingTier::toJson() const
{
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["id"] = m_id.toStdString();
    map["minVolumeM3"] = m_minVolumeM3;
    map["marginPercent"] = m_marginPercent;
    map["maxDiscountPercent"] = m_maxDiscountPercent;
    return map;
}

VolumePricingTier VolumePricingTier::fromJson(const nlohmann::ordered_json &map)
{
    if (!map.is_object())
        throw InvalidVolumePricingTierException();
    const double minVolume = requiredNumber(map, "minVolumeM3");
    const double margin = requiredNumber(map, "marginPercent");
    const double maxDiscount = requiredNumber(map, "maxDiscountPercent");
    const auto id = map.find("id");
    QString tierId;
    if (id != map.end() && id->is_string())
        tierId = QString::fromStdString(id->get<std::string>());
    // A missing, non-string or empty id ends up here, so reading the same map twice gives two
    // different ids unless the result is saved.
    if (tierId.isEmpty())
        tierId = generateId();
    return VolumePricingTier(tierId, minVolume, margin, maxDiscount);
}

size_t qHash(const VolumePricingTier &tier, size_t seed) noexcept
{
    // The id is part of the hash, so tiers with equal numbers but different ids normally hash
    // differently.
    seed = PricingHash::combine(seed, ::qHash(tier.id()));
    seed = PricingHash::combine(seed, PricingHash::ofDouble(tier.minVolumeM3()));
    seed = PricingHash::combine(seed, PricingHash::ofDouble(tier.marginPercent()));
    return PricingHash::combine(seed, PricingHash::ofDouble(tier.maxDiscountPercent()));
}

} // namespace quorvalin
