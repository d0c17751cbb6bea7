// STUB: owned by the finance engineer, who replaces this file whole.
#include "features/orders/models/financial_record_cost_snapshot.h"

#include <stdexcept>

namespace quorvalin {

CloudMap FinancialRecordCostSnapshot::toJson() const
{
    return {};
}

FinancialRecordCostSnapshot FinancialRecordCostSnapshot::fromJson(const CloudMap &)
{
    throw std::runtime_error("cost snapshot reader not built yet");
}

} // namespace quorvalin
