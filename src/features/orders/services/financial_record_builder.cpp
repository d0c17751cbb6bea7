// STUB: owned by the finance engineer, who replaces this file whole.
#include "features/orders/services/financial_record_builder.h"

#include <stdexcept>

namespace quorvalin {

FinancialRecord FinancialRecordBuilder::fromOfferAndOrder(const LocalDateTime &, const std::optional<QString> &, const Offer &,
                                                          const Order &order, int, const std::optional<QString> &)
{
    if (!order.workOrderNumber())
        throw std::invalid_argument("the order has no work-order number");
    FinancialRecord::Fields fields;
    fields.id = order.id();
    fields.orderId = order.id();
    fields.workOrderNumber = *order.workOrderNumber();
    return FinancialRecord(fields);
}

} // namespace quorvalin
