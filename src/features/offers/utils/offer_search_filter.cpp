/*
 * Finds offers by typed text: the offer's fields and the search go through the same
 * OfferSearchNormalize folding, and RecordSearchText compares the results. The last overload
 * prepares both sides on each call, so it suits single checks.
 */
#include "features/offers/utils/offer_search_filter.h"

#include "features/offers/utils/offer_search_normalize.h"

namespace quorvalin::OfferSearchFilter {

Prepared prepare(const Offer &offer, const std::optional<QString> &preparedBy)
{
    // An absent name goes in as a null view, so the list keeps the same seven places.
    return RecordSearchText::textsOf({offer.customerTitle(), offer.city(), offer.contactName(), offer.contactPhone(), offer.offerNumber(),
                                      offer.material(), preparedBy ? QStringView(*preparedBy) : QStringView()},
                                     &OfferSearchNormalize::appendNormalized);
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
    // The query is tested first, so an offer's fields are not normalised when the search matches
    // everything.
    return query.matchesEverything() || RecordSearchText::matches(prepare(offer, preparedBy), query);
}

} // namespace quorvalin::OfferSearchFilter
