#pragma once

#include "platform/cloud/cloud_map.h"

#include <QSet>
#include <QString>

namespace quorvalin {

class CloudRuleContext;

// What the offer rules know of an offer's pricing: which stored fields make its price, whether an
// order made from it is still active, and whether the discount a member who is neither root nor
// manager stores stays within the volume pricing tier's maximum discount.
namespace OfferPricingStanding {

// The top-level fields whose change reprices an offer: what the price page writes (prices,
// currency, exchange rate, discounts, extra margin, payment type and its adjustment, the
// shipping and assembly exclusions, a revision's operational cost) and the VAT flag and the
// quantity, which change what the customer pays.
const QSet<QString> &fields();

// Whether an order of the product root names the offer as its source ("sourceOfferId") or active
// source ("activeSourceOfferId") and is not cancelled (committed state).
bool hasActiveLinkedOrder(CloudRuleContext &context, const QString &companyId, const QString &productId, const QString &offerId);

// Whether the discount of the offer after the write is one that the price page lets staff store:
// "discountPercent" at most the tier's maximum discount, and "discountAmountInclVat" at most that
// share of the unit price before the discount (the stored total over the quantity, plus the
// amount). The tier comes from the company's stored organisation settings and the offer's
// "volume". A discount no larger than the one already stored (an amount in the same currency)
// passes too: the page keeps a discount a manager granted. A small tolerance absorbs rounding.
bool staysWithinStaffDiscount(CloudRuleContext &context, const QString &companyId, const QString &productId,
                              const CloudMap &offer, const CloudMap *stored);

} // namespace OfferPricingStanding

} // namespace quorvalin
