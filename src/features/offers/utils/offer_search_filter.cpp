#include "features/offers/utils/offer_search_filter.h"

#include "core/utils/text_parsing_helpers.h"
#include "features/offers/utils/offer_search_normalize.h"

namespace quorvalin::OfferSearchFilter {

namespace {

void setSearchField(Prepared &prepared, int index, const QString &text)
{
    prepared.texts[std::size_t(index)] = OfferSearchNormalize::normalize(text);
    prepared.digits[std::size_t(index)] = TextParsingHelpers::digitsOnly(prepared.texts[std::size_t(index)]);
    prepared.present[std::size_t(index)] = true;
}

} // namespace

Prepared prepare(const Offer &offer, const std::optional<QString> &preparedBy)
{
    Prepared prepared;
    setSearchField(prepared, 0, offer.customerTitle());
    setSearchField(prepared, 1, offer.city());
    setSearchField(prepared, 2, offer.contactName());
    setSearchField(prepared, 3, offer.contactPhone());
    setSearchField(prepared, 4, offer.offerNumber());
    setSearchField(prepared, 5, offer.material());
    if (preparedBy)
        setSearchField(prepared, 6, *preparedBy);
    return prepared;
}

Query prepareQuery(const QString &search)
{
    Query query;
    query.text = OfferSearchNormalize::normalize(search);
    query.digits = TextParsingHelpers::digitsOnly(query.text);
    return query;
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

bool matches(const Offer &offer, const std::optional<QString> &preparedBy, const QString &search)
{
    const Query query = prepareQuery(search);
    if (query.matchesEverything())
        return true;
    return matches(prepare(offer, preparedBy), query);
}

} // namespace quorvalin::OfferSearchFilter
