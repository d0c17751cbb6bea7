#include "features/offers/utils/offer_search_filter.h"

#include "features/offers/utils/offer_search_normalize.h"

namespace quorvalin::OfferSearchFilter {

Prepared prepare(const Offer &offer, const std::optional<QString> &preparedBy)
{
    Prepared prepared;
    const auto set = [&prepared](int index, const QString &text) {
        RecordSearchText::setField(prepared, index, OfferSearchNormalize::normalize(text));
    };
    set(0, offer.customerTitle());
    set(1, offer.city());
    set(2, offer.contactName());
    set(3, offer.contactPhone());
    set(4, offer.offerNumber());
    set(5, offer.material());
    if (preparedBy)
        set(6, *preparedBy);
    return prepared;
}

Query prepareQuery(const QString &search)
{
    return RecordSearchText::queryOf(OfferSearchNormalize::normalize(search));
}

bool matches(const Prepared &prepared, const Query &query)
{
    return RecordSearchText::matches(prepared, query);
}

bool matches(const Offer &offer, const std::optional<QString> &preparedBy, const QString &search)
{
    const Query query = prepareQuery(search);
    return query.matchesEverything() || matches(prepare(offer, preparedBy), query);
}

} // namespace quorvalin::OfferSearchFilter
