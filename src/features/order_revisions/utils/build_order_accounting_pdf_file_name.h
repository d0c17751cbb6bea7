#pragma once

#include "features/orders/models/financial_record.h"

#include <QString>

namespace quorvalin {

// "ACC-1234 Mavi Su Yapı.pdf": the record's work order number and customer, cleaned into one file
// name with room left for ".pdf".
QString buildOrderAccountingPdfFileName(const FinancialRecord &record);

} // namespace quorvalin
