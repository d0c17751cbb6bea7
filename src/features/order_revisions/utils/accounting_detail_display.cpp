#include "features/order_revisions/utils/accounting_detail_display.h"

namespace quorvalin {

AccountingDetailDisplay AccountingDetailDisplay::build(const QString &, const QString &, const std::optional<Offer> &, const Order &,
                                                       const FinancialRecord &)
{
    return {};
}

} // namespace quorvalin
