/*
 * Reads the order detail's users, financial record and revisions through the page services. The
 * users and the record depend on the current user, checked before anything is read; the revisions
 * are read without such a check.
 */
#include "features/orders/pages/order_detail/order_detail_page_loader.h"

#include "features/order_revisions/models/order_revision_status.h"
#include "features/orders/pages/order_detail/order_detail_page_services.h"
#include "features/orders/utils/financial_record_visibility_policy.h"

namespace quorvalin::OrderDetailPageLoader {

QCoro::Task<std::optional<OrderDetailActorsLoadResult>> loadActors()
{
    OrderDetailPageServices &services = OrderDetailPageServices::current();
    // None means that no load took place, which differs from a result with an empty user list.
    if (!services.currentUser())
        co_return std::nullopt;
    auto loading = services.loadUsers();
    std::vector<AppUser> users = co_await loading;
    co_return OrderDetailActorsLoadResult{true, std::move(users)};
}

QCoro::Task<std::optional<FinancialRecord>> loadFinancialRecord(Order order)
{
    OrderDetailPageServices &services = OrderDetailPageServices::current();
    if (!FinancialRecordVisibilityPolicy::canViewFinancialRecordForOrder(order, services.currentUser()))
        co_return std::nullopt;
    auto reading = services.getFinancialRecord(order.id(), order.activeRevisionNumber());
    std::optional<FinancialRecord> record = co_await reading;
    co_return record;
}

QCoro::Task<OrderDetailRevisionsLoadResult> loadRevisions(QString orderId)
{
    auto reading = OrderDetailPageServices::current().getRevisions(std::move(orderId));
    std::vector<OrderRevision> revisions = co_await reading;
    OrderDetailRevisionsLoadResult result;
    // Must come before the move below, which takes the revisions out of the vector being searched.
    result.pendingRevision = pendingRevisionOf(revisions);
    result.revisions = std::move(revisions);
    co_return result;
}

// With two pending revisions followed by a settled one, the second is returned, as a copy that
// does not depend on the vector.
std::optional<OrderRevision> pendingRevisionOf(const std::vector<OrderRevision> &revisions)
{
    for (auto it = revisions.rbegin(); it != revisions.rend(); ++it) {
        if (isPendingRevisionStatus(it->status()))
            return *it;
    }
    return std::nullopt;
}

} // namespace quorvalin::OrderDetailPageLoader
