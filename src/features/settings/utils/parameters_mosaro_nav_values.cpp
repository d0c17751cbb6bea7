/*
 * Turns stored collections into the count texts of navigation rows. Each count passes through
 * countLabel, which decides in one place that an empty collection has no text and leaves the
 * wording to the settings snapshot.
 */
#include "features/settings/utils/parameters_mosaro_nav_values.h"

#include "features/settings/utils/settings_mosaro_nav_snapshot.h"

namespace quorvalin {

std::optional<QString> ParametersMosaroNavValues::countLabel(int count)
{
    // A negative count is treated like none.
    if (count <= 0)
        return std::nullopt;
    return SettingsMosaroNavSnapshot::countText(QStringLiteral("settings_nav_item_count"), count);
}

std::optional<QString> ParametersMosaroNavValues::tierCountLabel(const std::vector<VolumePricingTier> &tiers)
{
    return countLabel(int(tiers.size()));
}

std::optional<QString> ParametersMosaroNavValues::paymentTypesCountLabel(const std::vector<PaymentTypeConfig> &types)
{
    return countLabel(int(types.size()));
}

std::optional<QString> ParametersMosaroNavValues::productionStagesCountLabel(const QStringList &stages)
{
    return countLabel(int(stages.size()));
}

std::optional<QString> ParametersMosaroNavValues::templateCountLabel(int templateCount)
{
    return countLabel(templateCount);
}

std::optional<QString> ParametersMosaroNavValues::thicknessInventoryCountLabel(const BomUnitPriceParameters &priceParams)
{
    const std::vector<BomPriceParameter> parameters = priceParams.toList();
    for (const BomPriceParameter &parameter : parameters) {
        // The first match settles the answer: later steel sheet parameters are not added to it,
        // and a match without thickness values gives nothing through countLabel instead of
        // continuing the search.
        if (isSteelSheetPriceParameterKey(parameter.key()))
            return countLabel(int(parameter.valuesByThicknessMm().size()));
    }
    return std::nullopt;
}

} // namespace quorvalin
