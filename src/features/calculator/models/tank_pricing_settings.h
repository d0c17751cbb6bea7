#pragma once

#include "features/calculator/models/bom_unit_price_parameters.h"
#include "features/calculator/models/tank_module_sizes.h"
#include "features/settings/models/thickness_rules.h"
#include "features/settings/models/volume_pricing_tier.h"

#include <QString>

#include <vector>

namespace quorvalin {

class AppSettings;

// What pricing reads of the settings, copied once so that a price is a function of plain
// values. The rates are kept as the settings hold them; pricing uses them rounded.
struct TankPricingSettings {
    double usdRate = 46;
    double eurRate = 53;
    // VAT in percent.
    double kdvRate = 20;
    // "TL", "USD" or "EUR".
    QString displayCurrency = QStringLiteral("TL");
    std::vector<VolumePricingTier> volumePricingTiers;
    BomUnitPriceParameters priceParams;
    ThicknessRules thicknessRules = ThicknessRules::defaults();
    TankModuleSizes moduleSizes;
    // The deployment's root address: the root user may price a hard-blocked tank.
    QString rootUserEmail;

    // The USD rate rounded to 2 decimals: the bill's rate and the display rate.
    double displayUsdRate() const;
    // The EUR rate rounded to 2 decimals.
    double displayEurRate() const;

    // The settings and the deployment's root address now.
    static TankPricingSettings fromSettings(const AppSettings &settings);
};

} // namespace quorvalin
