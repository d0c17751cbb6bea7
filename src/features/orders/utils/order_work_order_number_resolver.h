#pragma once

#include "features/orders/models/order.h"

#include <QCoroTask>

#include <cstdint>
#include <functional>

namespace quorvalin {

namespace OrderWorkOrderNumberResolver {

using Allocator = std::function<QCoro::Task<std::int64_t>()>;

// The order's number when it has one (the allocator is not called), else a new one.
QCoro::Task<std::int64_t> resolveForOrder(Allocator allocate, Order order);

} // namespace OrderWorkOrderNumberResolver

} // namespace quorvalin
