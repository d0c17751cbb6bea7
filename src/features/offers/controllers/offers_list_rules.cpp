/*
 * Supplies the period filters with their label keys, and the date order of the list. Sorting takes
 * two steps: dateOrderKeyOf reads an offer once, then compareByDateDesc compares only the keys.
 */
#include "features/offers/controllers/offers_list_rules.h"

#include "features/offers/utils/offer_list_sort.h"

#include <limits>

namespace quorvalin::OffersListRules {

const std::array<OfferListPeriodFilter, 6> &periodFilters()
{
    return OfferListPeriodFilterNames::kAll;
}

QString periodFilterLabelKey(OfferListPeriodFilter filter)
{
    switch (filter) {
    case OfferListPeriodFilter::All:
        return QStringLiteral("offers_filter_all");
    case OfferListPeriodFilter::Today:
        return QStringLiteral("offers_filter_today");
    case OfferListPeriodFilter::ThisWeek:
        return QStringLiteral("offers_filter_this_week");
    case OfferListPeriodFilter::ThisMonth:
        return QStringLiteral("offers_filter_this_month");
    case OfferListPeriodFilter::ThisYear:
        return QStringLiteral("offers_filter_this_year");
    case OfferListPeriodFilter::Approved:
        return QStringLiteral("offers_filter_approved");
    }
    return QString();
}

DateOrderKey dateOrderKeyOf(const Offer &offer)
{
    DateOrderKey key;
    // An offer without a valid date gets the smallest number, so it sorts after the dated ones;
    // two such offers tie here and are ordered by number.
    key.dateMs = offer.date().isValid() ? offer.date().toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    key.number = OfferListSort::parseOfferNumberMillis(offer.offerNumber());
    return key;
}

int compareByDateDesc(const DateOrderKey &a, const DateOrderKey &b)
{
    if (a.dateMs != b.dateMs)
        return a.dateMs > b.dateMs ? -1 : 1;
    if (a.number && b.number && *a.number != *b.number)
        return *a.number > *b.number ? -1 : 1;
    // With equal dates, a parsed number 7 comes before an unparsed one. Two unparsed or equal
    // numbers reach the final 0.
    if (a.number && !b.number)
        return -1;
    if (!a.number && b.number)
        return 1;
    return 0;
}

} // namespace quorvalin::OffersListRules
