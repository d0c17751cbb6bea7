#pragma once

#include "features/auth/models/app_user.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/orders/models/financial_record.h"
#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QString>

#include <optional>
#include <vector>

namespace quorvalin {

struct OrderDetailActorsLoadResult {
    bool loaded = true;
    std::vector<AppUser> users = {};
};

struct OrderDetailRevisionsLoadResult {
    std::vector<OrderRevision> revisions = {};
    std::optional<OrderRevision> pendingRevision = {};
};

// The order detail's side data: the company's users for names, the order's financial record and
// its revisions. Failures reach the caller.
namespace OrderDetailPageLoader {

// None without a signed-in user.
QCoro::Task<std::optional<OrderDetailActorsLoadResult>> loadActors();
// The record of the revision in force; none (nothing read) when the user may not see it.
QCoro::Task<std::optional<FinancialRecord>> loadFinancialRecord(Order order);
QCoro::Task<OrderDetailRevisionsLoadResult> loadRevisions(QString orderId);
// The last revision, searching from the end, that waits for its offer or for the customer.
std::optional<OrderRevision> pendingRevisionOf(const std::vector<OrderRevision> &revisions);

} // namespace OrderDetailPageLoader

} // namespace quorvalin
