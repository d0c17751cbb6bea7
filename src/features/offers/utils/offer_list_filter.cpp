/*
 * Tests offers against a period filter in two steps: prepare fixes today and the week window from
 * one current time, and matches then compares each offer with them. Lists should prepare once and
 * reuse the result; the overload taking a filter and a time prepares anew on each call. Day, month
 * and year are compared as calendar fields, the week as instants, and the approved filter ignores
 * dates and looks the id up in the given set.
 */
#include "features/offers/utils/offer_list_filter.h"

#include <QTimeZone>

namespace quorvalin::OfferListFilter {

namespace {

constexpr qint64 kWeekSeconds = 604800;

// Midnight of the date in the time representation of the given date-time.
QDateTime midnightLike(const QDate &date, const QDateTime &like)
{
    // A named zone must be passed as a zone object. In the other call the offset counts only for a
    // fixed-offset time.
    if (like.timeSpec() == Qt::TimeZone)
        return date.startOfDay(like.timeZone());
    return date.startOfDay(like.timeSpec(), like.offsetFromUtc());
}

bool inWeek(const Prepared &prepared, const QDate &offerDay, const QDateTime &offerDate)
{
    // Cheap rejection first: the window never reaches beyond these days.
    const QDate firstDay = prepared.weekStart.date();
    if (offerDay < firstDay.addDays(-1) || offerDay > firstDay.addDays(8))
        return false;
    // Midnight is taken in the offer's own time zone, which may differ from that of the window.
    // Monday 00:00 at UTC+3 is Sunday 21:00 UTC, so it lies before a window that starts on Monday
    // 00:00 UTC.
    const QDateTime midnight = midnightLike(offerDay, offerDate);
    return midnight >= prepared.weekStart && midnight < prepared.weekEnd;
}

} // namespace

Prepared prepare(OfferListPeriodFilter filter, const QDateTime &now)
{
    Prepared prepared;
    prepared.filter = filter;
    prepared.today = now.date();
    if (filter == OfferListPeriodFilter::ThisWeek) {
        // Qt counts Monday as 1 and Sunday as 7, so a Thursday (4) goes back 3 days and a Monday
        // none.
        const QDate monday = prepared.today.addDays(-(prepared.today.dayOfWeek() - 1));
        prepared.weekStart = midnightLike(monday, now);
        prepared.weekEnd = prepared.weekStart.addSecs(kWeekSeconds);
    }
    return prepared;
}

bool matches(const Prepared &prepared, const Offer &offer, const QSet<QString> &activeOrderOfferIds)
{
    const QDate day = offer.date().date();
    switch (prepared.filter) {
    case OfferListPeriodFilter::All:
        return true;
    case OfferListPeriodFilter::Today:
        return day.isValid() && day == prepared.today;
    case OfferListPeriodFilter::ThisWeek:
        return day.isValid() && inWeek(prepared, day, offer.date());
    case OfferListPeriodFilter::ThisMonth:
        return day.isValid() && day.year() == prepared.today.year() && day.month() == prepared.today.month();
    case OfferListPeriodFilter::ThisYear:
        return day.isValid() && day.year() == prepared.today.year();
    case OfferListPeriodFilter::Approved:
        return activeOrderOfferIds.contains(offer.id());
    }
    return false;
}

bool matches(OfferListPeriodFilter filter, const Offer &offer, const QSet<QString> &activeOrderOfferIds,
             const QDateTime &now)
{
    return matches(prepare(filter, now), offer, activeOrderOfferIds);
}

} // namespace quorvalin::OfferListFilter
