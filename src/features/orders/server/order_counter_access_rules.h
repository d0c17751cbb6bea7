#pragma once

#include <QString>

namespace quorvalin {

class CloudServerModule;

// The order counters under a product root's "counters": "work_order_number" (integer "current")
// is read and raised by approvers (managers and approveOrders), each "order_units_{offerId}"
// (integer "revision") by members who create orders. A write only raises the integer and holds
// nothing else; counters are never listed or deleted.
namespace OrderCounterAccessRules {

void registerIn(CloudServerModule &module, const QString &rootUserEmail);

} // namespace OrderCounterAccessRules

} // namespace quorvalin
