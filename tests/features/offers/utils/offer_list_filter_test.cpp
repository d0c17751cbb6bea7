/*
 * Checks which offers the list shows under each period filter, and how the filters are named for
 * storage. Today, week, month and year compare the offer's date with a given current time, so the
 * tests pass that time in and do not depend on the clock. Approved looks at a set of offer ids
 * instead of the date. The names must survive a round trip, since reading one back is an exact
 * match.
 */
#include "features/offers/utils/offer_list_filter.h"

#include "features/offers/models/offer_list_period_filter.h"
#include "features/offers/utils/offer_rules_test_support.h"

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Noon is the default, so rows that care about the day alone can leave the time out. Rows about a
// boundary pass it, as in 23:59 against 0:00.
QDateTime periodAt(int year, int month, int day, int hour = 12, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
}

Offer periodOffer(const QDateTime &date, const QString &id = QStringLiteral("offer-1"))
{
    return ruleOffer([&](Offer::Fields &f) {
        f.id = id;
        f.date = date;
    });
}

} // namespace

TEST(OfferListFilterTest, periodsCompareCalendarFieldsOfTheOfferAndTheCurrentTime)
{
    using F = OfferListPeriodFilter;
    // Periods are calendar spans, not lengths of time. At 00:05 on 1 June an offer from 23:59 the
    // evening before is six minutes old, yet it is outside both today and this month. Month and
    // day must also agree in the year, hence the rows from a year ago.
    const struct {
        const char *name;
        F filter;
        QDateTime now;
        // An offer may lie after the current time: on Monday 10 June the offer of Sunday 16 June
        // still belongs to the week, and 17 June at 0:00 starts the next. Thursday 2 May 2024 has
        // its Monday on 29 April, so a week can span two months.
        QDateTime offer;
        bool matches;
    } cases[] = {
        {"all: any date", F::All, periodAt(2024, 6, 1), periodAt(1999, 1, 1), true},
        {"today: earlier the same day", F::Today, periodAt(2024, 6, 1, 0, 5), periodAt(2024, 6, 1, 0, 0), true},
        {"today: 23:59 yesterday", F::Today, periodAt(2024, 6, 1, 0, 5), periodAt(2024, 5, 31, 23, 59), false},
        {"today: same day a year ago", F::Today, periodAt(2024, 6, 1), periodAt(2023, 6, 1), false},
        {"month: first of the month", F::ThisMonth, periodAt(2024, 6, 30), periodAt(2024, 6, 1, 0, 0), true},
        {"month: last day of the month before", F::ThisMonth, periodAt(2024, 6, 1), periodAt(2024, 5, 31, 23, 59), false},
        {"month: same month a year ago", F::ThisMonth, periodAt(2024, 6, 1), periodAt(2023, 6, 15), false},
        {"year: 31 December on 1 January", F::ThisYear, periodAt(2025, 1, 1, 0, 1), periodAt(2024, 12, 31, 23, 59), false},
        {"year: 1 January on 31 December", F::ThisYear, periodAt(2024, 12, 31), periodAt(2024, 1, 1), true},
        // 2024-06-09 is a Sunday; its week began on Monday 3 June.
        {"week: Sunday evening keeps its Monday", F::ThisWeek, periodAt(2024, 6, 9, 21, 0), periodAt(2024, 6, 3, 0, 0), true},
        {"week: Sunday evening keeps itself", F::ThisWeek, periodAt(2024, 6, 9, 21, 0), periodAt(2024, 6, 9, 20, 0), true},
        {"week: Sunday evening drops the Sunday before", F::ThisWeek, periodAt(2024, 6, 9, 21, 0), periodAt(2024, 6, 2, 23, 0), false},
        {"week: Monday drops Sunday", F::ThisWeek, periodAt(2024, 6, 10, 8, 0), periodAt(2024, 6, 9, 23, 59), false},
        {"week: Monday keeps itself", F::ThisWeek, periodAt(2024, 6, 10, 8, 0), periodAt(2024, 6, 10, 7, 0), true},
        {"week: a later offer of the week", F::ThisWeek, periodAt(2024, 6, 10, 8, 0), periodAt(2024, 6, 16, 22, 0), true},
        {"week: the next Monday", F::ThisWeek, periodAt(2024, 6, 10, 8, 0), periodAt(2024, 6, 17, 0, 0), false},
        // Wednesday 1 January 2025: the week began on Monday 30 December.
        {"week: across the year", F::ThisWeek, periodAt(2025, 1, 1), periodAt(2024, 12, 30, 9, 0), true},
        {"week: across the month", F::ThisWeek, periodAt(2024, 5, 2), periodAt(2024, 4, 29, 9, 0), true},
        {"week: the Sunday before across the month", F::ThisWeek, periodAt(2024, 5, 2), periodAt(2024, 4, 28, 9, 0), false},
    };
    for (const auto &c : cases) {
        // The same row runs through both forms: one takes the current time with each call, the
        // other takes a filter prepared once from it. They must agree. The empty id set does not
        // matter, as Approved is not in this table.
        EXPECT_EQ(OfferListFilter::matches(c.filter, periodOffer(c.offer), {}, c.now), c.matches) << c.name;
        EXPECT_EQ(OfferListFilter::matches(OfferListFilter::prepare(c.filter, c.now), periodOffer(c.offer), {}), c.matches) << c.name;
    }
}

TEST(OfferListFilterTest, approvedMatchesExactlyTheActiveOrderOffersWhateverTheirDate)
{
    // Membership in this set is the whole test for Approved. Ids compare by exact case, so "A" is
    // not "a", and with an empty set nothing matches.
    const QSet<QString> active{QStringLiteral("a"), QStringLiteral("c")};
    const QDateTime now = periodAt(2024, 6, 1);
    EXPECT_TRUE(OfferListFilter::matches(OfferListPeriodFilter::Approved, periodOffer(periodAt(1990, 1, 1), "a"), active, now));
    EXPECT_TRUE(OfferListFilter::matches(OfferListPeriodFilter::Approved, periodOffer(periodAt(2030, 1, 1), "c"), active, now));
    EXPECT_FALSE(OfferListFilter::matches(OfferListPeriodFilter::Approved, periodOffer(now, "b"), active, now));
    EXPECT_FALSE(OfferListFilter::matches(OfferListPeriodFilter::Approved, periodOffer(now, "A"), active, now));
    EXPECT_FALSE(OfferListFilter::matches(OfferListPeriodFilter::Approved, periodOffer(now, "a"), {}, now));
}

TEST(OfferListFilterTest, anOfferWithoutADateMatchesOnlyAllAndApproved)
{
    const Offer undated = periodOffer(QDateTime(), "u");
    const QDateTime now = periodAt(2024, 6, 1);
    // The id "u" is in the set, so Approved holds despite the null date. Walking kAll means that a
    // filter added there is expected to refuse an undated offer unless this condition is extended.
    for (OfferListPeriodFilter filter : OfferListPeriodFilterNames::kAll) {
        const bool expected = filter == OfferListPeriodFilter::All || filter == OfferListPeriodFilter::Approved;
        EXPECT_EQ(OfferListFilter::matches(filter, undated, {QStringLiteral("u")}, now), expected)
            << OfferListPeriodFilterNames::debugText(filter).toStdString();
    }
}

TEST(OfferListFilterTest, filtersAreStoredByTheirNamesAndUnknownNamesAreIgnored)
{
    const struct {
        OfferListPeriodFilter filter;
        const char *name;
    } names[] = {
        {OfferListPeriodFilter::All, "all"},
        {OfferListPeriodFilter::Today, "today"},
        {OfferListPeriodFilter::ThisWeek, "thisWeek"},
        {OfferListPeriodFilter::ThisMonth, "thisMonth"},
        {OfferListPeriodFilter::ThisYear, "thisYear"},
        {OfferListPeriodFilter::Approved, "approved"},
    };
    // Walks kAll in step with the table, so the rows must keep the order in which the filters are
    // shown.
    std::size_t index = 0;
    for (const auto &c : names) {
        EXPECT_EQ(OfferListPeriodFilterNames::kAll[index++], c.filter) << "shown in declaration order";
        EXPECT_EQ(OfferListPeriodFilterNames::name(c.filter), QString::fromLatin1(c.name));
        EXPECT_EQ(OfferListPeriodFilterNames::fromName(QString::fromLatin1(c.name)), c.filter);
    }
    EXPECT_EQ(OfferListPeriodFilterNames::debugText(OfferListPeriodFilter::ThisWeek), QStringLiteral("OfferListPeriodFilter.thisWeek"));
    // Reading does not trim, fold case or accept similar words; such a text gives no filter.
    for (const char *unknown : {"", "ThisWeek", "this_week", " today", "week"})
        EXPECT_EQ(OfferListPeriodFilterNames::fromName(QString::fromLatin1(unknown)), std::nullopt) << unknown;
}
