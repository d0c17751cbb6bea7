#pragma once

#include "features/orders/models/financial_record.h"
#include "platform/cloud/cloud_map.h"

#include <QString>

namespace quorvalin {

// A financial record as a cloud document: the stored form with "approvedAt" and the cost
// snapshot's "capturedAt" as timestamps. Reading accepts timestamps and ISO-8601 text.
namespace FinancialRecordCloudForm {

CloudMap encode(const FinancialRecord &record);
// Throws a format error for a date of another kind, or when the stored form does not read.
FinancialRecord decode(const QString &documentId, const CloudMap &data);

} // namespace FinancialRecordCloudForm

} // namespace quorvalin
