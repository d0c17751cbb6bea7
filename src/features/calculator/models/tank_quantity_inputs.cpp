/*
 * Gathers what one tank's sheet quantities are computed from. The factory selects the profile and
 * the strategy with the same stainless flag, so both describe one material, then passes them to
 * the constructor, which refuses a null strategy.
 */
#include "features/calculator/models/tank_quantity_inputs.h"

#include "features/calculator/utils/thickness_rules_resolver.h"
#include "features/settings/models/thickness_rules.h"

#include "platform/errors/argument_error.h"

namespace quorvalin {

// The null check reads the member because the parameter has been moved from by then and would be
// empty even for a valid strategy.
TankQuantityInputs::TankQuantityInputs(TankParametersModel tank, std::shared_ptr<const ThicknessStrategy> strategy,
                                       VolumeAwareThickness tensionThickness, VolumeAwareThickness postThickness,
                                       std::optional<ResolvedThicknessSnapshot> snapshot, TankModuleSizes sizes)
    : m_tank(tank), m_strategy(std::move(strategy)), m_tensionThickness(std::move(tensionThickness)),
      m_postThickness(std::move(postThickness)), m_snapshot(std::move(snapshot)), m_sizes(sizes)
{
    // Every thickness getter asks the strategy: fail here rather than on the first read.
    if (!m_strategy)
        throw ArgumentError(QStringLiteral("strategy"), QStringLiteral("must not be null"), QStringLiteral("null"));
}

TankQuantityInputs TankQuantityInputs::fromRules(const TankParametersModel &tank, const ThicknessRules &rules,
                                                 std::optional<ResolvedThicknessSnapshot> snapshot,
                                                 TankModuleSizes sizes)
{
    const MaterialThicknessProfile &profile = rules.profileFor(tank.isStainless());
    // The strategy is held through a shared pointer to const, so copies of these inputs share one
    // strategy object instead of duplicating it.
    return TankQuantityInputs(tank,
                              std::make_shared<const ConfigurableThicknessStrategy>(
                                  ThicknessRulesResolver::strategy(tank.isStainless(), rules)),
                              profile.tensionThicknessMm(), profile.postThicknessMm(), std::move(snapshot), sizes);
}

} // namespace quorvalin
