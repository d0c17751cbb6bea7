#pragma once

#include "features/offers/models/offer.h"
#include "features/orders/models/financial_record.h"

#include <QString>

#include <optional>

namespace quorvalin {

// The TL rates of USD and EUR an order's accounting view converts with: the rate stored on the
// offer (or, without one, on the record) for its own currency, today's company rate for the
// other. Both kept to two decimals; a stored rate that rounds to 0 or less counts as none.
struct AccountingOfferExchangeRates {
    double usdRate = 0;
    double eurRate = 0;

    static AccountingOfferExchangeRates fromOfferAndRecord(const std::optional<Offer> &offer, const FinancialRecord &record);
    // Through TL from the source currency to the target; TL amounts go by the second step alone.
    double convertExclVat(const QString &sourceCurrency, const QString &targetCurrency, double amount) const;
};

} // namespace quorvalin
