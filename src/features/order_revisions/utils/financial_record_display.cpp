#include "features/order_revisions/utils/financial_record_display.h"

namespace quorvalin {

FinancialRecordDisplay FinancialRecordDisplay::fromRecord(const FinancialRecord &, const QString &)
{
    return {};
}

} // namespace quorvalin
