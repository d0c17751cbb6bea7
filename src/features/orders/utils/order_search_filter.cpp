/*
 * Turns an order into a set of normalised search texts and a typed string into a query, then
 * compares the two. Both sides pass through the offers' normaliser, which is what makes them
 * comparable. A list can prepare each order once and match it against many queries; the overload
 * taking an Order does both steps in one call.
 */
#include "features/orders/utils/order_search_filter.h"

#include "features/offers/utils/offer_search_normalize.h"
#include "features/orders/utils/order_work_order_display.h"

namespace quorvalin::OrderSearchFilter {

Prepared prepare(const Order &order)
{
    const QString workOrderNumber = order.workOrderNumber() ? QString::number(*order.workOrderNumber()) : QString();
    // Guarded because localizedLabel gives the "unassigned" text for an order without a number,
    // and a search for that word would then hit those orders.
    const QString workOrderLabel = order.workOrderNumber() ? OrderWorkOrderDisplay::localizedLabel(order) : QString();
    return RecordSearchText::textsOf({order.customerTitle(), order.city(), order.contactName(), order.contactPhone(), order.sourceOfferNumber(),
                                      order.material(), order.specialNotes(), workOrderNumber, workOrderLabel},
                                     &OfferSearchNormalize::appendNormalized);
}

Query prepareQuery(const QString &query)
{
    return RecordSearchText::queryOf(OfferSearchNormalize::normalize(query));
}

bool matches(const Prepared &prepared, const Query &query)
{
    return RecordSearchText::matches(prepared, query);
}

bool matches(const Order &order, const QString &query)
{
    const Query prepared = prepareQuery(query);
    // The order's texts are built only if the query can exclude something.
    return prepared.matchesEverything() || RecordSearchText::matches(prepare(order), prepared);
}

} // namespace quorvalin::OrderSearchFilter
