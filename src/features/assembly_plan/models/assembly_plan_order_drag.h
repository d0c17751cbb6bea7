#pragma once

#include "features/orders/models/order.h"

#include <QString>

namespace quorvalin {

// A request to move an order from one day of the plan.
struct AssemblyPlanOrderDrag {
    Order order;
    QString sourceDateKey;
};

} // namespace quorvalin
