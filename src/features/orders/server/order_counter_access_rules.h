#pragma once

#include <QString>

namespace quorvalin {

class CloudServerModule;

// The order counters under a product root's "counters": "work_order_number" (integer "current")
// is read and moved by approvers (managers and approveOrders), each "order_units_{offerId}"
// (integer "revision") by members who create orders. A counter holds its one integer and
// nothing else, and moves only to the value after the stored one (3000 and 1 first), in the
// commit that writes what carries it: the approval of an order to that work-order number, the
// creation of an order of that offer. Counters are never listed or deleted.
namespace OrderCounterAccessRules {

void registerIn(CloudServerModule &module, const QString &rootUserEmail);

} // namespace OrderCounterAccessRules

} // namespace quorvalin
