/*
 * Registers the access rules of orders and then those of their counters in one server module,
 * giving both the same root user email.
 */
#include "features/orders/server/order_server_side.h"

#include "features/orders/server/order_access_rules.h"
#include "features/orders/server/order_counter_access_rules.h"

namespace quorvalin {

void OrderServerSide::registerIn(CloudServerModule &module, const QString &rootUserEmail)
{
    OrderAccessRules::registerIn(module, rootUserEmail);
    OrderCounterAccessRules::registerIn(module, rootUserEmail);
}

} // namespace quorvalin
