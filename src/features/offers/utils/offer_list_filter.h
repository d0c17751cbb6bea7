#pragma once

#include "features/offers/models/offer.h"
#include "features/offers/models/offer_list_period_filter.h"

#include <QDateTime>
#include <QSet>
#include <QString>

namespace quorvalin {

// The period filter of the offers list. Calendar fields are those of the offer's date and of
// the given current time, each as held (local time).
namespace OfferListFilter {

// The filter with its window worked out once for the current time, for lists of thousands.
struct Prepared {
    OfferListPeriodFilter filter = OfferListPeriodFilter::All;
    QDate today;
    // This week: from local midnight of Monday, exactly 7 × 24 hours long.
    QDateTime weekStart;
    QDateTime weekEnd;
};

Prepared prepare(OfferListPeriodFilter filter, const QDateTime &now);
bool matches(const Prepared &prepared, const Offer &offer, const QSet<QString> &activeOrderOfferIds);
bool matches(OfferListPeriodFilter filter, const Offer &offer, const QSet<QString> &activeOrderOfferIds,
             const QDateTime &now);

} // namespace OfferListFilter

} // namespace quorvalin
