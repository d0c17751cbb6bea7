/*
 * Runs a step under a busy flag, holding back its failure until the flag is cleared.
 */
#include "features/orders/pages/order_detail/order_detail_page_actions.h"

#include "platform/errors/attempt.h"

namespace quorvalin::OrderDetailPageActions {

QCoro::Task<void> runUnderFlag(BusyFlag flag, std::function<QCoro::Task<void>()> step)
{
    if (flag.isSet())
        co_return;
    flag.set(true);
    auto running = attempt(step());
    const Attempt<void> ran = co_await running;
    // The flag of a page that has gone is left alone.
    if (flag.isMounted())
        flag.set(false);
    if (ran.failure)
        std::rethrow_exception(ran.failure);
}

} // namespace quorvalin::OrderDetailPageActions
