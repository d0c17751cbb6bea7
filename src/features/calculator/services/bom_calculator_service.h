#pragma once

#include "features/calculator/models/bom_item.h"
#include "features/calculator/models/bom_unit_price_parameters.h"
#include "features/calculator/models/tank_module_sizes.h"
#include "features/calculator/models/tank_parameters_model.h"
#include "features/calculator/models/tank_quantity_inputs.h"
#include "features/calculator/services/configurable_thickness_strategy.h"
#include "features/settings/models/resolved_thickness_snapshot.h"
#include "features/settings/models/thickness_rules.h"

#include <optional>
#include <vector>

namespace quorvalin {

// One tank's bill of materials, quantities and dimensions. An immutable value made wherever a
// bill is needed; every getter computes afresh. The module sizes and the EUR rate are the
// settings' at the moment of each call.
class BomCalculatorService {
public:
    // No price parameters: the default set. A thickness snapshot, when given, wins over the rules.
    BomCalculatorService(TankParametersModel tankParameters, ThicknessRules thicknessRules,
                         std::optional<BomUnitPriceParameters> priceParams = std::nullopt,
                         std::optional<ResolvedThicknessSnapshot> thicknessSnapshot = std::nullopt);

    const TankParametersModel &tankParameters() const { return m_tankParameters; }
    const ThicknessRules &thicknessRules() const { return m_thicknessRules; }
    const BomUnitPriceParameters &priceParams() const { return m_priceParams; }
    const std::optional<ResolvedThicknessSnapshot> &thicknessSnapshot() const { return m_thicknessSnapshot; }

    // The rules' strategy for the tank's material.
    ConfigurableThicknessStrategy thicknessStrategy() const;
    // What the sheet quantities are computed from, with the given module sizes.
    TankQuantityInputs quantityInputs(const TankModuleSizes &sizes) const;
    // The same with the settings' module sizes now.
    TankQuantityInputs quantityInputs() const;

    double lengthCm() const;
    double widthCm() const;
    double heightCm() const;
    double volumeM3() const;

    // The 34 lines with the caller's USD rate and the settings' EUR rate.
    std::vector<BomItem> getBomItems(double usdRate) const;
    // The sum of the line totals: the tank's cost in TL without VAT.
    double totalCostTl(double usdRate) const;
    double finalPriceTl(double usdRate, double marginPercent) const;

private:
    TankParametersModel m_tankParameters;
    ThicknessRules m_thicknessRules;
    BomUnitPriceParameters m_priceParams;
    std::optional<ResolvedThicknessSnapshot> m_thicknessSnapshot;
};

} // namespace quorvalin
