#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <exception>

namespace quorvalin {

// A stored pricing tier (or tier list) has the wrong shape.
class InvalidVolumePricingTierException : public std::exception {
public:
    const char *what() const noexcept override { return "invalid volume pricing tier"; }
};

// From `minVolumeM3` on, apply `marginPercent` and allow staff at most `maxDiscountPercent`.
// The tier starting at 0 m³ is the base tier.
class VolumePricingTier {
public:
    VolumePricingTier(QString id, double minVolumeM3, double marginPercent, double maxDiscountPercent)
        : m_id(std::move(id)), m_minVolumeM3(minVolumeM3), m_marginPercent(marginPercent),
          m_maxDiscountPercent(maxDiscountPercent)
    {
    }

    const QString &id() const { return m_id; }
    double minVolumeM3() const { return m_minVolumeM3; }
    double marginPercent() const { return m_marginPercent; }
    double maxDiscountPercent() const { return m_maxDiscountPercent; }

    VolumePricingTier withId(QString id) const { return {std::move(id), m_minVolumeM3, m_marginPercent, m_maxDiscountPercent}; }
    VolumePricingTier withMinVolumeM3(double value) const { return {m_id, value, m_marginPercent, m_maxDiscountPercent}; }
    VolumePricingTier withMarginPercent(double value) const { return {m_id, m_minVolumeM3, value, m_maxDiscountPercent}; }
    VolumePricingTier withMaxDiscountPercent(double value) const { return {m_id, m_minVolumeM3, m_marginPercent, value}; }

    // "tier_" + the clock's microseconds since the epoch + "_" + a process-wide counter (from 1).
    static QString generateId();

    // {"id", "minVolumeM3", "marginPercent", "maxDiscountPercent"}.
    nlohmann::ordered_json toJson() const;
    // A missing or empty "id" gets a new identifier; the three numbers are required
    // (InvalidVolumePricingTierException otherwise).
    static VolumePricingTier fromJson(const nlohmann::ordered_json &map);

    bool operator==(const VolumePricingTier &other) const = default;

private:
    QString m_id;
    double m_minVolumeM3;
    double m_marginPercent;
    double m_maxDiscountPercent;
};

size_t qHash(const VolumePricingTier &tier, size_t seed = 0) noexcept;

} // namespace quorvalin
