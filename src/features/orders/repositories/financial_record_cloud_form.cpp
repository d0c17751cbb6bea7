// STUB: owned by the finance engineer, who replaces this file whole.
#include "features/orders/repositories/financial_record_cloud_form.h"

namespace quorvalin {

CloudMap FinancialRecordCloudForm::encode(const FinancialRecord &record)
{
    return record.toJson();
}

FinancialRecord FinancialRecordCloudForm::decode(const QString &, const CloudMap &data)
{
    return FinancialRecord::fromJson(data);
}

} // namespace quorvalin
