/*
 * Derives the source offer number that one unit of an offer carries.
 */
#include "features/orders/utils/order_source_offer_number.h"

namespace quorvalin::OrderSourceOfferNumber {

QString forUnit(const QString &offerNumber, int offerQuantity, int unitIndex)
{
    // "A7" with quantity 3 and unit 2 gives "A7-2"; with quantity 1 it stays "A7" and the index is
    // ignored.
    return offerQuantity > 1 ? offerNumber + QLatin1Char('-') + QString::number(unitIndex) : offerNumber;
}

} // namespace quorvalin::OrderSourceOfferNumber
