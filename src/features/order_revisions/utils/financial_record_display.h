#pragma once

#include "features/offers/models/offer_detail_info_row.h"
#include "features/orders/models/financial_record.h"

#include <QString>

#include <vector>

namespace quorvalin {

// The summary rows of a financial record: source quote, work order, approval date, company.
struct FinancialRecordDisplay {
    std::vector<OfferDetailInfoRow> summaryRows;

    static FinancialRecordDisplay fromRecord(const FinancialRecord &record, const QString &numberLang);
};

} // namespace quorvalin
