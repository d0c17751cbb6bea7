// STUB: owned by the records engineer, who replaces this file whole.
#include "features/orders/utils/order_derived_flags.h"

namespace quorvalin::OrderDerivedFlags {

bool wasRejectedDuringApproval(const Order &) { return false; }

} // namespace quorvalin::OrderDerivedFlags
