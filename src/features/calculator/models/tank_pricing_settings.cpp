/*
 * Takes a plain-value copy of the settings that pricing reads, together with the deployment's root
 * address. The rates are stored unrounded and rounded again on each call of the display getters,
 * so the raw and the rounded figure are both available from one copy.
 */
#include "features/calculator/models/tank_pricing_settings.h"

#include "core/app/deployment_settings.h"
#include "core/stores/app_settings.h"
#include "core/utils/exchange_rate_rounding.h"

namespace quorvalin {

double TankPricingSettings::displayUsdRate() const { return ExchangeRateRounding::round(usdRate); }

double TankPricingSettings::displayEurRate() const { return ExchangeRateRounding::round(eurRate); }

TankPricingSettings TankPricingSettings::fromSettings(const AppSettings &settings)
{
    // C++ requires designated initializers in declaration order, so reordering the struct's
    // members means reordering this list too.
    return TankPricingSettings{.usdRate = settings.usdRate(),
                               .eurRate = settings.eurRate(),
                               .kdvRate = settings.kdvRate(),
                               .displayCurrency = settings.displayCurrency(),
                               .volumePricingTiers = settings.volumePricingTiers(),
                               .priceParams = settings.priceParams(),
                               .thicknessRules = settings.thicknessRules(),
                               .moduleSizes = TankModuleSizes::fromSettings(settings),
                               .rootUserEmail = DeploymentSettings::instance().rootUserEmail};
}

} // namespace quorvalin
