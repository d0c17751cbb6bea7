/*
 * Registers the offers feature's commercial revision check with the calculator as a function
 * pointer; install must run before the calculator relies on it.
 */
#include "features/offers/services/offers_configurator_revision_access.h"

#include "features/calculator/services/configurator_revision_access.h"
#include "features/offers/utils/order_revision_policy.h"

namespace quorvalin::OffersConfiguratorRevisionAccess {

void install()
{
    ConfiguratorRevisionAccess::setCheck(&OrderRevisionPolicy::hasCommercialRevisionAccess);
}

} // namespace quorvalin::OffersConfiguratorRevisionAccess
