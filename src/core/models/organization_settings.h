#pragma once

#include "features/calculator/models/bom_unit_price_parameters.h"
#include "features/settings/models/payment_type_config.h"
#include "features/settings/models/thickness_rules.h"
#include "features/settings/models/volume_pricing_tier.h"
#include "platform/cloud/cloud_map.h"

#include <QStringList>

#include <vector>

namespace quorvalin {

class AppSettings;

// A company's pricing and production settings as one value: what the settings store, the local
// copy and the company's cloud document (organization_settings/global) exchange.
// settingsRevision counts the saves, so that devices tell newer settings from older ones.
class OrganizationSettings {
public:
    OrganizationSettings(double fullModuleWidth, double fullModuleLength, double halfModuleWidth,
                         double halfModuleLength, double kdvRate, double usdRate, double eurRate,
                         double maxDiscountRate, double defaultProfitability,
                         std::vector<PaymentTypeConfig> paymentTypes, QStringList productionStages,
                         std::vector<VolumePricingTier> volumePricingTiers, ThicknessRules thicknessRules,
                         BomUnitPriceParameters priceParams, qint64 settingsRevision);

    // Built-in values; each call makes a new tier identifier.
    static OrganizationSettings defaults();
    static std::vector<VolumePricingTier> defaultTiers();
    static QStringList defaultProductionStages();

    double fullModuleWidth() const { return m_fullModuleWidth; }
    double fullModuleLength() const { return m_fullModuleLength; }
    double halfModuleWidth() const { return m_halfModuleWidth; }
    double halfModuleLength() const { return m_halfModuleLength; }
    double kdvRate() const { return m_kdvRate; }
    double usdRate() const { return m_usdRate; }
    double eurRate() const { return m_eurRate; }
    double maxDiscountRate() const { return m_maxDiscountRate; }
    double defaultProfitability() const { return m_defaultProfitability; }
    const std::vector<PaymentTypeConfig> &paymentTypes() const { return m_paymentTypes; }
    const QStringList &productionStages() const { return m_productionStages; }
    const std::vector<VolumePricingTier> &volumePricingTiers() const { return m_volumePricingTiers; }
    const ThicknessRules &thicknessRules() const { return m_thicknessRules; }
    const BomUnitPriceParameters &priceParams() const { return m_priceParams; }
    qint64 settingsRevision() const { return m_settingsRevision; }

    OrganizationSettings withRevision(qint64 revision) const;

    // The organisation fields of the store, with revision 0.
    static OrganizationSettings fromAppSettings(const AppSettings &settings);
    // Writes the value into the store: rates rounded to 2 decimals (an unusable rate leaves the
    // store's rate), the legacy percentages clamped to 0..100, tiers with unique identifiers in
    // ascending order. The revision stays with the persistence service.
    void applyTo(AppSettings &settings) const;
    // Whether the store holds the same content, the revision left out.
    bool isEquivalentTo(const AppSettings &settings) const;

    // The document, keys in stored order.
    CloudMap toFirestore() const;
    // Tolerant: each missing or unusable key falls back to its default on its own; other keys
    // are ignored.
    static OrganizationSettings fromFirestore(const CloudMap &document);

private:
    double m_fullModuleWidth;
    double m_fullModuleLength;
    double m_halfModuleWidth;
    double m_halfModuleLength;
    double m_kdvRate;
    double m_usdRate;
    double m_eurRate;
    double m_maxDiscountRate;
    double m_defaultProfitability;
    std::vector<PaymentTypeConfig> m_paymentTypes;
    QStringList m_productionStages;
    std::vector<VolumePricingTier> m_volumePricingTiers;
    ThicknessRules m_thicknessRules;
    BomUnitPriceParameters m_priceParams;
    qint64 m_settingsRevision;
};

} // namespace quorvalin
