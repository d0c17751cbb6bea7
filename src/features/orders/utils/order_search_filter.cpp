#include "features/orders/utils/order_search_filter.h"

#include "core/utils/text_parsing_helpers.h"
#include "features/offers/utils/offer_search_normalize.h"
#include "features/orders/utils/order_work_order_display.h"

namespace quorvalin::OrderSearchFilter {

namespace {

void setOrderSearchField(Prepared &prepared, int index, const QString &text)
{
    const auto at = std::size_t(index);
    prepared.texts[at] = OfferSearchNormalize::normalize(text);
    prepared.digits[at] = TextParsingHelpers::digitsOnly(prepared.texts[at]);
    prepared.present[at] = true;
}

} // namespace

Prepared prepare(const Order &order)
{
    Prepared prepared;
    setOrderSearchField(prepared, 0, order.customerTitle());
    setOrderSearchField(prepared, 1, order.city());
    setOrderSearchField(prepared, 2, order.contactName());
    setOrderSearchField(prepared, 3, order.contactPhone());
    setOrderSearchField(prepared, 4, order.sourceOfferNumber());
    setOrderSearchField(prepared, 5, order.material());
    setOrderSearchField(prepared, 6, order.specialNotes());
    if (order.workOrderNumber()) {
        setOrderSearchField(prepared, 7, QString::number(*order.workOrderNumber()));
        setOrderSearchField(prepared, 8, OrderWorkOrderDisplay::localizedLabel(order));
    }
    return prepared;
}

Query prepareQuery(const QString &query)
{
    Query prepared;
    prepared.text = OfferSearchNormalize::normalize(query);
    prepared.digits = TextParsingHelpers::digitsOnly(prepared.text);
    return prepared;
}

bool matches(const Prepared &prepared, const Query &query)
{
    if (query.matchesEverything())
        return true;
    for (std::size_t index = 0; index < std::size_t(Prepared::kFieldCount); ++index) {
        if (!prepared.present[index])
            continue;
        if (prepared.texts[index].contains(query.text))
            return true;
        if (!query.digits.isEmpty() && prepared.digits[index].contains(query.digits))
            return true;
    }
    return false;
}

bool matches(const Order &order, const QString &query)
{
    const Query prepared = prepareQuery(query);
    if (prepared.matchesEverything())
        return true;
    return matches(prepare(order), prepared);
}

} // namespace quorvalin::OrderSearchFilter
