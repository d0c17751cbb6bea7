#pragma once

#include <QString>

namespace quorvalin {

// The selling price as the page's cards show it.
struct PriceAdjustmentViewData {
    // "TL", "USD" or "EUR".
    QString currency = QStringLiteral("TL");
    double priceExclVat = 0;
    double priceInclVat = 0;
    QString currencySymbol = QStringLiteral("₺");
    // Only managers see it: staff prices never go below the cost.
    bool isBelowCost = false;

    bool operator==(const PriceAdjustmentViewData &) const = default;
};

} // namespace quorvalin
