#pragma once

#include "features/offers/models/offer.h"

namespace quorvalin {

// An offer's bill-of-materials cost in lira without VAT, split into what the material costs and
// the four labour and service parts. Computed afresh from the offer with the settings' price
// parameters, thickness rules and USD rate as they are now.
struct AccountingBomCostBreakdown {
    double material = 0;
    double productionLabor = 0;
    double assemblyLabor = 0;
    double assemblyPremium = 0;
    double shipping = 0;

    static AccountingBomCostBreakdown fromOffer(const Offer &offer);

    bool operator==(const AccountingBomCostBreakdown &other) const = default;
};

} // namespace quorvalin
