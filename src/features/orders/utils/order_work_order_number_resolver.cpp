// STUB: owned by the records engineer, who replaces this file whole.
#include "features/orders/utils/order_work_order_number_resolver.h"

namespace quorvalin::OrderWorkOrderNumberResolver {

QCoro::Task<std::int64_t> resolveForOrder(Allocator allocate, Order order)
{
    if (order.workOrderNumber())
        co_return *order.workOrderNumber();
    auto allocating = allocate();
    const std::int64_t number = co_await allocating;
    co_return number;
}

} // namespace quorvalin::OrderWorkOrderNumberResolver
