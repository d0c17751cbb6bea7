#pragma once

#include "features/order_revisions/models/order_revision_requested_configuration.h"

#include <QString>

namespace quorvalin {

// Labels of a requested configuration, in the interface language.
namespace OrderRevisionConfigurationDisplay {

// "Official" or "Custom".
QString projectStatusLabel(bool isOfficial);
// "Stainless" or "Galvanized", as the lists show it.
QString materialLabelFromConfiguration(const OrderRevisionRequestedConfiguration &configuration);

} // namespace OrderRevisionConfigurationDisplay

} // namespace quorvalin
