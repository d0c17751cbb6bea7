#pragma once

#include "features/auth/models/app_user.h"
#include "features/orders/models/order.h"

#include <QString>

namespace quorvalin {

class CloudRuleContext;

// What the order rules ask of a change to the fields an order revision sets (the revision in
// force, the production runs, the offer's number, date, configuration and pricing): it stands only
// beside the revision that causes it, in the same batch.
namespace OrderRuleRevision {

// Whether the revision in force changes (its number or its offer).
bool revisionChanges(const Order::Fields &a, const Order::Fields &b);
// The stored fields with every revision field taken from the changed ones, so that the other
// rules judge only what else the write changes.
Order::Fields withRevisionFieldsOf(Order::Fields stored, const Order::Fields &changed);

// An approval: the batch leaves financial_records/{orderId}_rev_{N} naming a revision of this
// order numbered N, now approved with the order's new offer, which the caller could approve as
// it was stored before. A revert: the record of the old number names a revision of this order
// of that number that the batch cancels, and the caller is the root user or a manager.
bool allowsRevisionChange(CloudRuleContext &context, const QString &productRoot, const AppUser &member, bool managerOrRoot,
                          const Order::Fields &stored, const Order::Fields &changed);

} // namespace OrderRuleRevision

} // namespace quorvalin
