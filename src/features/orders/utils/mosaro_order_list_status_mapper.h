#pragma once

#include "common/mosaro/mosaro_order_status_variant.h"
#include "features/orders/models/order.h"

namespace quorvalin {

// The status chip variant of an order in lists and headers.
namespace MosaroOrderListStatusMapper {

// Cancelled orders take the neutral variant: there is none of their own.
MosaroOrderStatusVariant variant(const Order &order);

} // namespace MosaroOrderListStatusMapper

} // namespace quorvalin
