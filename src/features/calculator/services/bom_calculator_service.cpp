/*
 * Answers a tank's dimensions, quantities and costs by handing the stored values to the dimension,
 * thickness and item helpers. The dimension getters and the bill read the module sizes from
 * AppSettings on each call, so two calls can differ when the settings change in between. Costs
 * form a chain: getBomItems makes the lines, totalCostTl sums them and finalPriceTl adds the
 * margin. Each link calls the one before it, so asking for both cost and price builds the bill
 * twice.
 */
#include "features/calculator/services/bom_calculator_service.h"

#include "core/stores/app_settings.h"
#include "features/calculator/utils/bom_dimensions_helper.h"
#include "features/calculator/utils/bom_items_generator.h"
#include "features/calculator/utils/thickness_rules_resolver.h"

namespace quorvalin {

namespace {

TankModuleSizes calculatorModuleSizesNow() { return TankModuleSizes::fromSettings(AppSettings::instance()); }

} // namespace

// Missing price parameters become a default-constructed set here, so priceParams() can hand out a
// plain reference. A missing snapshot stays empty and reaches quantityInputs that way.
BomCalculatorService::BomCalculatorService(TankParametersModel tankParameters, ThicknessRules thicknessRules,
                                           std::optional<BomUnitPriceParameters> priceParams,
                                           std::optional<ResolvedThicknessSnapshot> thicknessSnapshot)
    : m_tankParameters(tankParameters), m_thicknessRules(std::move(thicknessRules)),
      m_priceParams(priceParams ? std::move(*priceParams) : BomUnitPriceParameters()),
      m_thicknessSnapshot(std::move(thicknessSnapshot))
{
}

ConfigurableThicknessStrategy BomCalculatorService::thicknessStrategy() const
{
    return ThicknessRulesResolver::strategy(m_tankParameters.isStainless(), m_thicknessRules);
}

TankQuantityInputs BomCalculatorService::quantityInputs(const TankModuleSizes &sizes) const
{
    return TankQuantityInputs::fromRules(m_tankParameters, m_thicknessRules, m_thicknessSnapshot, sizes);
}

TankQuantityInputs BomCalculatorService::quantityInputs() const { return quantityInputs(calculatorModuleSizesNow()); }

double BomCalculatorService::lengthCm() const
{
    return BomDimensionsHelper::lengthCm(m_tankParameters, calculatorModuleSizesNow());
}

double BomCalculatorService::widthCm() const
{
    return BomDimensionsHelper::widthCm(m_tankParameters, calculatorModuleSizesNow());
}

double BomCalculatorService::heightCm() const
{
    return BomDimensionsHelper::heightCm(m_tankParameters, calculatorModuleSizesNow());
}

double BomCalculatorService::volumeM3() const
{
    return BomDimensionsHelper::volumeM3(m_tankParameters, calculatorModuleSizesNow());
}

std::vector<BomItem> BomCalculatorService::getBomItems(double usdRate) const
{
    // TankPricing calls the same generator directly, with the rates and sizes of its own settings
    // instead of AppSettings.
    return BomItemsGenerator::getBomItems(*this, usdRate, AppSettings::instance().eurRate(),
                                          calculatorModuleSizesNow());
}

double BomCalculatorService::totalCostTl(double usdRate) const
{
    return BomItemsGenerator::totalCostTl(getBomItems(usdRate));
}

double BomCalculatorService::finalPriceTl(double usdRate, double marginPercent) const
{
    // The margin is a percentage on top of the cost, not a share of the price: 1000 TL at 25 gives
    // 1000 * 1.25 = 1250 TL.
    return totalCostTl(usdRate) * (marginPercent / 100 + 1);
}

} // namespace quorvalin
