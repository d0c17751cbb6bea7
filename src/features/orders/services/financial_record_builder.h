#pragma once

#include "common/utils/local_date_time.h"
#include "features/offers/models/offer.h"
#include "features/orders/utils/accounting_bom_cost_breakdown.h"
#include "features/orders/models/financial_record.h"
#include "features/orders/models/financial_record_cost_snapshot.h"
#include "features/orders/models/order.h"

#include <QString>

#include <optional>

namespace quorvalin {

// The financial record of one order unit at approval.
namespace FinancialRecordBuilder {

// The offer is the order's source offer for an order approval and the revision offer for a
// revision approval. Throws when the order has no work-order number.
FinancialRecord fromOfferAndOrder(const LocalDateTime &approvedAt, const std::optional<QString> &approvedByUserId,
                                  const Offer &offer, const Order &order, int revisionNumber = 0,
                                  const std::optional<QString> &orderRevisionId = std::nullopt);
// The same with the offer's cost split already taken.
FinancialRecord fromOfferAndOrder(const LocalDateTime &approvedAt, const std::optional<QString> &approvedByUserId,
                                  const Offer &offer, const Order &order, const AccountingBomCostBreakdown &costs,
                                  int revisionNumber = 0, const std::optional<QString> &orderRevisionId = std::nullopt);
// The split without the assembly premium, which is no part of a record's costs.
FinancialRecordCostSnapshot costSnapshot(const AccountingBomCostBreakdown &costs, const LocalDateTime &capturedAt);

} // namespace FinancialRecordBuilder

} // namespace quorvalin
