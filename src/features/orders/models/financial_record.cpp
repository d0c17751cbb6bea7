// STUB: owned by the finance engineer, who replaces this file whole.
#include "features/orders/models/financial_record.h"

#include <stdexcept>

namespace quorvalin {

QString FinancialRecord::documentId(const QString &orderId, int revisionNumber)
{
    return revisionNumber <= 0 ? orderId : orderId + QStringLiteral("_rev_") + QString::number(revisionNumber);
}

FinancialRecord FinancialRecord::copyWith(const FinancialRecordReplacements &) const
{
    return *this;
}

CloudMap FinancialRecord::toJson() const
{
    return CloudMap{{QStringLiteral("id"), CloudValue(m_fields.id)}};
}

FinancialRecord FinancialRecord::fromJson(const CloudMap &)
{
    throw std::runtime_error("financial record reader not built yet");
}

CloudMap FinancialRecord::toCustomerWriteFields() const
{
    return CloudMap{{QStringLiteral("customerTitle"), CloudValue(m_fields.customerTitle)}};
}

CloudMap FinancialRecord::toPricingWriteFields() const
{
    return {};
}

} // namespace quorvalin
