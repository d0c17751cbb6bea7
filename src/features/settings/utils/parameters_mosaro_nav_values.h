#pragma once

#include "features/calculator/models/bom_unit_price_parameters.h"
#include "features/settings/models/payment_type_config.h"
#include "features/settings/models/volume_pricing_tier.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quorvalin {

// The count texts at the right of the hub's shortcut rows: "{count} items", nothing for none.
// They count what is stored, never a draft a sub-page is editing.
namespace ParametersMosaroNavValues {

std::optional<QString> countLabel(int count);
std::optional<QString> tierCountLabel(const std::vector<VolumePricingTier> &tiers);
std::optional<QString> paymentTypesCountLabel(const std::vector<PaymentTypeConfig> &types);
std::optional<QString> productionStagesCountLabel(const QStringList &stages);
std::optional<QString> templateCountLabel(int templateCount);
// The price slots of the first steel sheet parameter in storage order (the stainless one).
std::optional<QString> thicknessInventoryCountLabel(const BomUnitPriceParameters &priceParams);

} // namespace ParametersMosaroNavValues

} // namespace quorvalin
