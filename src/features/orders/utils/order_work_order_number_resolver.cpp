/*
 * Gives an order's existing work-order number, or awaits the allocator for a new one; the order
 * itself is not updated, so storing the number is left to the caller.
 */
#include "features/orders/utils/order_work_order_number_resolver.h"

namespace quorvalin::OrderWorkOrderNumberResolver {

QCoro::Task<std::int64_t> resolveForOrder(Allocator allocate, Order order)
{
    if (order.workOrderNumber()) {
        const std::int64_t existing = *order.workOrderNumber();
        co_return existing;
    }
    auto allocating = allocate();
    const std::int64_t number = co_await allocating;
    co_return number;
}

} // namespace quorvalin::OrderWorkOrderNumberResolver
