/*
 * Maps period filters to their stored names and back. The switch in name() is the one table;
 * fromName() searches it through kAll, so the two directions agree by construction.
 */
#include "features/offers/models/offer_list_period_filter.h"

namespace quorvalin::OfferListPeriodFilterNames {

QString name(OfferListPeriodFilter filter)
{
    switch (filter) {
    case OfferListPeriodFilter::All:
        return QStringLiteral("all");
    case OfferListPeriodFilter::Today:
        return QStringLiteral("today");
    case OfferListPeriodFilter::ThisWeek:
        return QStringLiteral("thisWeek");
    case OfferListPeriodFilter::ThisMonth:
        return QStringLiteral("thisMonth");
    case OfferListPeriodFilter::ThisYear:
        return QStringLiteral("thisYear");
    case OfferListPeriodFilter::Approved:
        return QStringLiteral("approved");
    }
    // Reached only by a value outside the enumerators, such as a cast integer; it gets the name of
    // All.
    return QStringLiteral("all");
}

std::optional<OfferListPeriodFilter> fromName(const QString &text)
{
    // The comparison is exact: "Today" or an empty text finds nothing.
    for (OfferListPeriodFilter filter : kAll) {
        if (name(filter) == text)
            return filter;
    }
    return std::nullopt;
}

QString debugText(OfferListPeriodFilter filter)
{
    return QStringLiteral("OfferListPeriodFilter.") + name(filter);
}

} // namespace quorvalin::OfferListPeriodFilterNames
