#pragma once

#include "features/offers/models/offer.h"
#include "features/offers/models/offer_detail_info_row.h"
#include "features/orders/models/financial_record.h"
#include "features/orders/models/order.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvalin {

// The rows of an order's accounting view, every amount in the display currency. Without the
// offer the order's and the record's own fields serve.
struct AccountingDetailDisplay {
    std::vector<OfferDetailInfoRow> summaryRows;
    std::vector<OfferDetailInfoRow> tankAndCostRows;
    std::vector<OfferDetailInfoRow> pricingRows;
    std::vector<OfferDetailInfoRow> termsRows;

    static AccountingDetailDisplay build(const QString &displayCurrency, const QString &numberLang, const std::optional<Offer> &offer,
                                         const Order &order, const FinancialRecord &record);
};

} // namespace quorvalin
