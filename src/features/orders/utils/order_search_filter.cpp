#include "features/orders/utils/order_search_filter.h"

#include "features/offers/utils/offer_search_normalize.h"
#include "features/orders/utils/order_work_order_display.h"

namespace quorvalin::OrderSearchFilter {

Prepared prepare(const Order &order)
{
    Prepared prepared;
    const auto set = [&prepared](int index, const QString &text) {
        RecordSearchText::setField(prepared, index, OfferSearchNormalize::normalize(text));
    };
    set(0, order.customerTitle());
    set(1, order.city());
    set(2, order.contactName());
    set(3, order.contactPhone());
    set(4, order.sourceOfferNumber());
    set(5, order.material());
    set(6, order.specialNotes());
    if (order.workOrderNumber()) {
        set(7, QString::number(*order.workOrderNumber()));
        set(8, OrderWorkOrderDisplay::localizedLabel(order));
    }
    return prepared;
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
    return prepared.matchesEverything() || matches(prepare(order), prepared);
}

} // namespace quorvalin::OrderSearchFilter
